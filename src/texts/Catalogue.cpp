/*
 * Stores one language's texts in an array indexed by id and answers lookups from it, falling back
 * to the reference catalogue and then to "?".
 */
#include "texts/Catalogue.h"

#include <utility>

#include "engine/Log.h"

namespace texts {
namespace {

std::size_t Index(TextId id) { return static_cast<std::size_t>(id); }

}  // namespace

Catalogue::Catalogue(std::string name, std::span<const CatalogueEntry> entries, const Catalogue* reference)
    : _name(std::move(name)), _reference(reference) {
    // Entries with an id out of range or a null text are skipped; for a repeated id the last entry
    // wins.
    for (const CatalogueEntry& entry : entries)
        if (Index(entry.id) < kSize && entry.text) _texts[Index(entry.id)] = entry.text;
}

bool Catalogue::Has(TextId id) const { return Index(id) < kSize && !_texts[Index(id)].empty(); }

const std::string& Catalogue::Get(TextId id) const {
    static const std::string kUnknown = "?";
    // Checked first, because the arrays below are indexed without a check of their own.
    if (Index(id) >= kSize) return kUnknown;
    if (Has(id)) return _texts[Index(id)];
    if (!_warned[Index(id)]) {
        _warned[Index(id)] = true;
        engine::Log::Warning("texts: the " + _name + " catalogue has no text " + std::to_string(Index(id)) +
                             (_reference ? "; the reference text is shown" : ""));
    }
    // Not even the reference has it: something to read rather than a blank.
    return _reference ? _reference->Get(id) : kUnknown;
}

}  // namespace texts
