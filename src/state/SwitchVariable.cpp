/*
 * Stores a row of state characters that grows on demand. GetState and SetState both go through
 * operator[], which lengthens the row first, so even a read can change Length and the saved data.
 * The fill and search methods touch existing cells only.
 */
#include "state/SwitchVariable.h"

#include "state/JsonFields.h"

#include <algorithm>
#include <stdexcept>

// Checked before the cast, since -1 would turn into an enormous unsigned size.
std::size_t SwitchVariable::checkedLength(int length) {
    if (length < 0)
        throw std::out_of_range("SwitchVariable: negative length " + std::to_string(length));
    return static_cast<std::size_t>(length);
}

void SwitchVariable::growTo(int offset) {
    if (offset < 0)
        throw std::out_of_range("SwitchVariable: negative offset " + std::to_string(offset));
    // Offset 8 on a row of 8 cells gives 9 cells, the new one holding '0'. Growth may move the
    // cells, so a reference from operator[] must not be kept across another access.
    if (static_cast<std::size_t>(offset) >= data.size())
        data.resize(static_cast<std::size_t>(offset) + 1, DefaultValue);
}

char SwitchVariable::GetState(int offset) {
    return (*this)[offset];
}

void SwitchVariable::SetState(char state, int offset) {
    (*this)[offset] = state;
}

char& SwitchVariable::operator[](int offset) {
    growTo(offset);
    return data[static_cast<std::size_t>(offset)];
}

void SwitchVariable::ClearState(char state) {
    std::fill(data.begin(), data.end(), state);
}

bool SwitchVariable::AnyState(char state) const {
    return std::find(data.begin(), data.end(), state) != data.end();
}

bool SwitchVariable::AnyState(const std::function<bool(char)>& predicate) const {
    return std::any_of(data.begin(), data.end(), predicate);
}

void to_json(nlohmann::ordered_json& json, const SwitchVariable& row) {
    json = nlohmann::ordered_json::object();
    auto& cells = json["data"] = nlohmann::ordered_json::array();
    // Each cell becomes a string of one character, the form from_json expects.
    for (char cell : row.data)
        cells.push_back(std::string(1, cell));
}

void from_json(const nlohmann::ordered_json& json, SwitchVariable& row) {
    const auto* found = JsonFields::Find(json, "data");
    // Without saved cells the row keeps its present ones, such as the eight defaults.
    if (!found || found->is_null())
        return;
    row.data.clear();
    for (const auto& cell : *found) {
        const auto text = cell.get<std::string>();
        // An empty string counts as '0', and only the first character of a longer one is kept.
        row.data.push_back(text.empty() ? SwitchVariable::DefaultValue : text.front());
    }
}
