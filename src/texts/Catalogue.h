#pragma once
// The texts of one language, by id. The Chinese catalogue is the reference:
// an id another catalogue lacks (or leaves empty) shows the reference text,
// with one warning per catalogue and id, never a blank.
#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "texts/TextId.h"

namespace texts {

struct CatalogueEntry {
    TextId id;
    const char* text;
};

class Catalogue {
public:
    static constexpr std::size_t kSize = static_cast<std::size_t>(TextId::Count);

    // `reference` is null for the reference catalogue itself.
    Catalogue(std::string name, std::span<const CatalogueEntry> entries, const Catalogue* reference);

    const std::string& Name() const { return _name; }
    // The text of `id`; the reference's, with one warning, when this catalogue has none.
    const std::string& Get(TextId id) const;
    // Whether this catalogue has its own text for `id`.
    bool Has(TextId id) const;

private:
    std::string _name;
    std::array<std::string, kSize> _texts;
    const Catalogue* _reference;
    mutable std::array<bool, kSize> _warned{};
};

// The two catalogues the game ships.
const Catalogue& ChineseCatalogue();
const Catalogue& EnglishCatalogue();

}  // namespace texts
