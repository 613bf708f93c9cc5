#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

/// A read-only content table: rows of one type keyed by their text id, walked in the order the asset stores them.
/// Rows are shared by every reader; only the per-locale merge changes their texts in place.
template <typename T>
class QKDataConfig {
public:
    struct Entry {
        std::string id;
        T row;
    };

    /// The row stored under `id`; throws std::out_of_range naming it when there is none.
    T& operator[](const std::string& id) const {
        const auto found = byId.find(id);
        if (found == byId.end())
            throw std::out_of_range("no row '" + id + "' in the table");
        return found->second->row;
    }
    T* TryGetValue(const std::string& id) const {
        const auto found = byId.find(id);
        return found == byId.end() ? nullptr : &found->second->row;
    }
    bool ContainsKey(const std::string& id) const { return byId.contains(id); }
    /// Adds the row, or replaces the one stored under the same id in its place.
    void Set(const std::string& id, T row) {
        if (T* stored = TryGetValue(id)) {
            *stored = std::move(row);
            return;
        }
        entries.push_back(std::make_unique<Entry>(Entry{id, std::move(row)}));
        byId.emplace(id, entries.back().get());
    }
    std::size_t Count() const { return entries.size(); }

    /// The rows in stored order, as `Entry` references.
    auto begin() const { return iterator{entries.begin()}; }
    auto end() const { return iterator{entries.end()}; }

    /// An object from id to row, in the stored order.
    static QKDataConfig FromJson(const nlohmann::ordered_json& json) {
        QKDataConfig table;
        for (const auto& [id, row] : json.items())
            table.Set(id, row.template get<T>());
        return table;
    }

    std::string yamlRootPath;

private:
    using Storage = std::vector<std::unique_ptr<Entry>>;
    struct iterator {
        typename Storage::const_iterator at;
        Entry& operator*() const { return **at; }
        Entry* operator->() const { return at->get(); }
        iterator& operator++() {
            ++at;
            return *this;
        }
        bool operator==(const iterator&) const = default;
    };

    Storage entries;
    std::unordered_map<std::string, Entry*> byId;
};
