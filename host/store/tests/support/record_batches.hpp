#pragma once
// Batches as the document commits them, for the record store's tests.
#include <string>

#include <nlohmann/json.hpp>

namespace lexivo::testing {

// {"seq":seq,"base":seq-1,"put":put,"del":del}
inline std::string batch(int seq, const nlohmann::json& put, const nlohmann::json& del = nlohmann::json::array()) {
    return nlohmann::json{{"seq", seq}, {"base", seq - 1}, {"put", put}, {"del", del}}.dump();
}

}  // namespace lexivo::testing
