#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

/// A named row of state characters in the progress record: '0' locked, off or not yet reached; '1' available, new
/// or on; '2' done, viewed, owned or agreed. Reading or writing past its end grows it with '0' cells.
class SwitchVariable {
public:
    static constexpr char DefaultValue = '0';
    static constexpr int DefaultLength = 8;

    SwitchVariable() : data(DefaultLength, DefaultValue) {}
    explicit SwitchVariable(int length, char state = DefaultValue) : data(checkedLength(length), state) {}
    explicit SwitchVariable(std::vector<char> cells) : data(std::move(cells)) {}

    /// Throws std::out_of_range for a negative offset.
    char GetState(int offset);
    void SetState(char state, int offset);
    char& operator[](int offset);

    void ClearState(char state);
    bool AnyState(char state) const;
    bool AnyState(const std::function<bool(char)>& predicate) const;

    int Length() const { return static_cast<int>(data.size()); }
    const std::vector<char>& Data() const { return data; }
    std::vector<char> ToCharArray() const { return data; }
    std::string ToString() const { return {data.begin(), data.end()}; }

    friend void to_json(nlohmann::ordered_json& json, const SwitchVariable& row);
    /// The saved cells replace the row's own.
    friend void from_json(const nlohmann::ordered_json& json, SwitchVariable& row);

private:
    static std::size_t checkedLength(int length);
    void growTo(int offset);

    std::vector<char> data;
};
