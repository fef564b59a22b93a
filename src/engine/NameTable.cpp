/*
 * Gives each distinct name a number and stores its text once, as a key of the id map. g_chunks
 * points at those keys, which leads from a number back to its text. IdOf holds the mutex over both
 * the look-up and Add, so two threads cannot give one name two numbers.
 */
#include "engine/NameTable.h"

#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace engine {

namespace names {
const std::string** g_chunks[kChunks] = {};
}

namespace {

struct Table {
    std::unordered_map<std::string, NameTable::Id> ids;  // its keys are the stored copies (nodes never move)
    std::uint32_t next = 0;
    std::mutex guard;
};

NameTable::Id Add(Table& table, std::string_view name) {
    if (table.next == names::kChunks * names::kChunkSize) throw std::length_error("more names than the name table holds");
    const NameTable::Id id = table.next++;
    // Number 2050 goes to chunk 2 (2050 >> 10), place 2 (2050 & 1023).
    const std::string**& chunk = names::g_chunks[id >> names::kChunkBits];
    if (!chunk) chunk = new const std::string*[names::kChunkSize]();
    chunk[id & (names::kChunkSize - 1)] = &table.ids.emplace(std::string(name), id).first->first;
    return id;
}

Table& TheTable() {
    // Never destroyed: objects may be named during static teardown.
    static Table* table = [] {
        auto* t = new Table;
        // Must be the first name added, so that it gets number 0.
        Add(*t, "");  // NameTable::kEmpty
        return t;
    }();
    return *table;
}

}  // namespace

NameTable::Id NameTable::IdOf(std::string_view name) {
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.guard);
    auto found = table.ids.find(std::string(name));
    if (found != table.ids.end()) return found->second;
    return Add(table, name);
}

}  // namespace engine
