// Prints the names of the host's command table as a JSON array: the document's tests check
// the commands it sends, and those its stand-in host answers, against the table itself.
#include <iostream>

#include <nlohmann/json.hpp>

#include "commands/command_table.hpp"

int main() {
    nlohmann::json names = nlohmann::json::array();
    for (const auto& command : lexivo::commands::command_table()) names.push_back(command.name);
    std::cout << names.dump() << '\n';
}
