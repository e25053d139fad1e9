/*
 * Turns references such as "LIT-0005" into a kind and a number, and asks next_reference for
 * numbers on the server's counters. One path claims a number for a single new record, the other
 * moves the counters past references already in use.
 */
#include "shared/reference_claim.hpp"

#include <algorithm>
#include <map>
#include <regex>

#include "shared/reference_numbers.hpp"

namespace lexivo::shared {

namespace {

struct NumberedReference {
    std::string kind;
    std::int64_t number = 0;
    std::size_t digits = 0;
};

// The whole text must match: "LIT-0005" gives LIT, 5 and a width of 4. Twelve digits at most keep
// std::stoll within range.
std::optional<NumberedReference> numbered(std::string_view ref) {
    static const std::regex form("([A-Z]{1,16})-([0-9]{1,12})");
    std::match_results<std::string_view::const_iterator> parts;
    if (!std::regex_match(ref.begin(), ref.end(), parts, form)) return std::nullopt;
    return NumberedReference{parts[1].str(), std::stoll(parts[2].str()), static_cast<std::size_t>(parts[2].length())};
}

}  // namespace

std::optional<std::string> claim_reference(Connection& connection, std::string_view ref) {
    const auto reference = numbered(ref);
    if (!reference) return std::nullopt;
    const auto number = next_reference(connection, reference->kind, reference->number);
    // With the counter at 4, LIT-0005 is kept; at 7 the server answers 8 and the record becomes
    // LIT-0008. A number wider than the original is not cut.
    if (number == reference->number) return std::string(ref);
    std::string digits = std::to_string(number);
    if (digits.size() < reference->digits) digits.insert(0, reference->digits - digits.size(), '0');
    return reference->kind + "-" + digits;
}

void reserve_references(Connection& connection, const std::vector<std::string>& refs) {
    std::map<std::string, std::int64_t> highest;
    for (const auto& ref : refs)
        if (const auto reference = numbered(ref))
            highest[reference->kind] = std::max(highest[reference->kind], reference->number);
    // One call per kind is enough: LIT-0003 and LIT-0012 only ask for 12.
    for (const auto& [kind, number] : highest) next_reference(connection, kind, number);
}

}  // namespace lexivo::shared
