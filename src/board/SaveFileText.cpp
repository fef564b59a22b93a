#include "board/SaveFileText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

namespace game {
namespace {

using Json = nlohmann::ordered_json;  // keeps members in the order written

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// The shortest decimal that reads back as the same float, so 0.1f is written
// as 0.1 and not as the double 0.10000000149011612.
double ShortestDecimal(float value) {
    char text[32];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return std::strtod(text, nullptr);
    }
    return static_cast<double>(value);
}

// The file is written straight from the record, without building a JSON
// tree first: at ten thousand tiles the tree cost several times the disk
// write. The output is exactly what the JSON library would write for the
// same members: compact, members in declared order, numbers and strings in
// the library's own forms.
class RecordWriter {
public:
    // first: nothing written yet at this level (no comma before the next member or item).
    explicit RecordWriter(std::string& out, bool first = true) : _out(out), _first(first) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginList(const char* name) {
        Key(name);
        Open('[');
    }
    void EndList() { Close(']'); }
    void BeginItem() { Separate(); }

    void Member(const char* name, std::int32_t value) {
        Key(name);
        Append(value);
    }
    void Member(const char* name, bool value) {
        Key(name);
        _out += value ? "true" : "false";
    }
    void Member(const char* name, float value) {
        Key(name);
        // Every yaw a tile rests at is whole: below 2^24 a whole float's
        // shortest decimal is that integer, so the search can be skipped.
        if (value >= 0.0f && value < 16777216.0f && value == std::trunc(value) && !std::signbit(value)) {
            Append(static_cast<std::int32_t>(value));
            _out += ".0";
            return;
        }
        const double shortest = ShortestDecimal(value);
        // Whole numbers (every angle a tile can rest at) the library writes as "300.0".
        if (shortest == std::trunc(shortest) && std::fabs(shortest) < 1e9 && !std::signbit(shortest)) {
            _out += std::to_string(static_cast<long long>(shortest));
            _out += ".0";
        } else {
            _out += Json(shortest).dump();
        }
    }
    void Member(const char* name, const std::string& value) {
        Key(name);
        // Strings that are not valid UTF-8 are replaced rather than failing the whole save.
        _out += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    void Member(const char* name, const ElementValueList& values) {
        Key(name);
        _out += '[';
        for (size_t i = 0; i < values.size(); ++i) {
            if (i) _out += ',';
            Append(values[i]);
        }
        _out += ']';
    }

private:
    void Append(std::int32_t value) {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        _out.append(digits, end);
    }
    void Separate() {
        if (!_first) _out += ',';
        _first = false;
    }
    void Key(const char* name) {
        Separate();
        _out += '"';
        _out += name;  // member names are our own identifiers: nothing to escape
        _out += "\":";
    }
    void Open(char bracket) {
        _out += bracket;
        _first = true;
    }
    void Close(char bracket) {
        _out += bracket;
        _first = false;
    }

    std::string& _out;
    bool _first;
};

void Write(RecordWriter& w, const UpgradeSaveData& u) {
    w.Member("upgradeKeyName", u.upgradeKeyName);
    w.Member("upgradeLevel", u.upgradeLevel);
    w.Member("upgradePurchaseCount", u.upgradePurchaseCount);
}

void Write(RecordWriter& w, const ZoneSaveData& z) {
    w.Member("ID", z.ID);
    w.Member("OldID", z.OldID);
    w.Member("IsPurchased", z.IsPurchased);
    w.Member("currentCost", z.currentCost);
    w.Member("IsOpen", z.IsOpen);
}

void Write(RecordWriter& w, const PlacedTileData& t) {
    w.Member("tileElementIndexList", t.tileElementIndexList);
    w.Member("tileElementTypeList", t.tileElementTypeList);
    w.Member("tileAngle", t.tileAngle);
    w.Member("tileXGrid", t.tileXGrid);
    w.Member("tileYGrid", t.tileYGrid);
    w.Member("hasQuest", t.hasQuest);
}

void Write(RecordWriter& w, const OrderedTileData& t) {
    w.Member("tileElementIndexList", t.tileElementIndexList);
    w.Member("tileElementTypeList", t.tileElementTypeList);
}

void Write(RecordWriter& w, const QuestSavedData& q) {
    w.Member("questElementType", q.questElementType);
    w.Member("totalQuestCount", q.totalQuestCount);
    w.Member("completedQuestCount", q.completedQuestCount);
    w.Member("questTileRewardCount", q.questTileRewardCount);
}

template <typename T> void WriteItem(RecordWriter& w, const T& item) {
    w.BeginItem();
    w.BeginObject();
    Write(w, item);
    w.EndObject();
}

template <typename T> void WriteList(RecordWriter& w, const char* name, const std::vector<T>& list) {
    w.BeginList(name);
    for (const T& item : list) WriteItem(w, item);
    w.EndList();
}

// The members before the placed tiles' items, and those after them.
void WriteHead(std::string& out, const ActiveSaveData& d) {
    out += kByteOrderMark;
    RecordWriter w(out);
    w.BeginObject();
    w.Member("levelNumber", d.levelNumber);
    w.Member("levelIndex", d.levelIndex);
    w.Member("score", d.score);
    w.Member("isRandom", d.isRandom);
    WriteList(w, "allUpgradeSaveDataList", d.allUpgradeSaveDataList);
    WriteList(w, "zoneSaveDataList", d.zoneSaveDataList);
    w.BeginList("placedTileDataList");
}

void WriteTail(std::string& out, const ActiveSaveData& d) {
    RecordWriter w(out, false);
    w.EndList();
    WriteList(w, "orderedTileDataList", d.orderedTileDataList);
    WriteList(w, "questDataList", d.questDataList);
    w.Member("hapticDisabled", d.hapticDisabled);
    w.Member("soundDisabled", d.soundDisabled);
    w.Member("currentCount", d.currentCount);
    w.Member("isTutorialComplete", d.isTutorialComplete);
    w.Member("tutorialStepIndex", d.tutorialStepIndex);
    w.Member("highScore", d.highScore);
    w.Member("ratingPopupShown", d.ratingPopupShown);
    w.EndObject();
}

// Room for about this many bytes of a placed tile's text (most are 130 to 145).
constexpr std::size_t kTileTextGuess = 150;

// A string of the same text with room for `capacity` bytes: reserve() on the
// string itself would at least double it, a board's worth of bytes.
void Regrow(std::string& text, std::size_t capacity) {
    std::string room;
    room.reserve(capacity);
    room = text;
    text.swap(room);
}

}  // namespace

std::string SaveFileText::Text(const ActiveSaveData& d) {
    std::string text;
    // About 190 bytes a placed tile and 110 a queue tile: one allocation for the usual file.
    text.reserve(512 + 200 * d.placedTileDataList.size() + 120 * d.orderedTileDataList.size());
    WriteHead(text, d);
    RecordWriter items(text);
    for (const PlacedTileData& tile : d.placedTileDataList) WriteItem(items, tile);
    WriteTail(text, d);
    return text;
}

std::size_t SaveFileText::Bytes::Size() const {
    std::size_t size = 0;
    for (std::string_view piece : _pieces) size += piece.size();
    return size;
}

std::string SaveFileText::Bytes::Joined() const {
    std::string text;
    text.reserve(Size());
    for (std::string_view piece : _pieces) text += piece;
    return text;
}

SaveFileText::Bytes SaveFileText::For(const ActiveSaveData& record) {
    Bytes bytes;
    bytes._hold = std::unique_lock<std::mutex>(_mutex);
    _head.clear();
    WriteHead(_head, record);
    KeepPlacedTiles(record.placedTileDataList);
    _tail.clear();
    WriteTail(_tail, record);
    _pieces[0] = _head;
    _pieces[1] = _placed;
    _pieces[2] = _tail;
    bytes._pieces = _pieces;
    return bytes;
}

void SaveFileText::KeepPlacedTiles(const PlacedTileList& tiles) {
    // The same to the bit: -0 and 0 are written differently.
    const std::size_t same = _tiles.SameTilesAsIn(tiles);
    std::size_t keptBytes = 0;
    for (std::size_t i = 0; i < same; ++i) keptBytes += _lengths[i];
    _lengths.resize(same);
    _placed.resize(keptBytes);
    // Room for the new tiles at about the kept tiles' length each (a first
    // board: at a guess, made again from its first tiles), with a
    // thirty-second to grow into; a short guess grows it by a sixteenth
    // rather than double (a board's worth of bytes), and it is given back
    // when the board became much smaller (a new game).
    constexpr std::size_t kSample = 256;
    auto roomFor = [this](std::size_t sampled, std::size_t added) {
        const std::size_t perTile = sampled ? _placed.size() / sampled + 2 : kTileTextGuess;
        const std::size_t wanted = _placed.size() + perTile * added;
        return wanted + wanted / 32 + 4096;
    };
    const std::size_t wanted = roomFor(same, tiles.size() - same);
    if (wanted > _placed.capacity() || _placed.capacity() > 2 * wanted + (1u << 20)) Regrow(_placed, wanted);
    if (_lengths.capacity() < tiles.size()) {
        std::vector<std::uint32_t> room;
        room.reserve(tiles.size() + tiles.size() / 16);
        room.assign(_lengths.begin(), _lengths.end());
        _lengths.swap(room);
    }
    for (std::size_t i = same; i < tiles.size(); ++i) {
        if (same < kSample && i == kSample) {
            const std::size_t better = roomFor(i, tiles.size() - i);
            if (better < _placed.capacity()) Regrow(_placed, better);
        }
        // A guess that fell short grows the text by a sixteenth too.
        if (_placed.capacity() - _placed.size() < 1024) Regrow(_placed, _placed.capacity() + _placed.capacity() / 16 + 1024);
        const std::size_t start = _placed.size();
        RecordWriter w(_placed, i == 0);
        WriteItem(w, tiles[i]);
        _lengths.push_back(static_cast<std::uint32_t>(_placed.size() - start));
    }
    _tiles = tiles;
}

}  // namespace game
