#include "board/LocalDiskSaveManager.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

#include "board/SaveFileReader.h"
#include "board/SaveJournalWriter.h"
#include "board/SaveRecordValidator.h"
#include "engine/FileSystem.h"
#include "engine/JsonText.h"
#include "engine/Log.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;  // keeps members in the order written

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// Writing: every member in its declared order.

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
    explicit RecordWriter(std::string& out) : _out(out) {}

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
    bool _first = true;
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

template <typename T> void WriteList(RecordWriter& w, const char* name, const std::vector<T>& list) {
    w.BeginList(name);
    for (const T& item : list) {
        w.BeginItem();
        w.BeginObject();
        Write(w, item);
        w.EndObject();
    }
    w.EndList();
}

}  // namespace

std::string LocalDiskSaveManager::GetInGameSaveDataPath() { return engine::DataFolder::File("/SaveFile.brenvo"); }

std::string LocalDiskSaveManager::ToFileText(const ActiveSaveData& d) {
    std::string text = kByteOrderMark;
    // About 190 bytes a placed tile and 110 a queue tile: one allocation for the usual file.
    text.reserve(512 + 200 * d.placedTileDataList.size() + 120 * d.orderedTileDataList.size());
    RecordWriter w(text);
    w.BeginObject();
    w.Member("levelNumber", d.levelNumber);
    w.Member("levelIndex", d.levelIndex);
    w.Member("score", d.score);
    w.Member("isRandom", d.isRandom);
    WriteList(w, "allUpgradeSaveDataList", d.allUpgradeSaveDataList);
    WriteList(w, "zoneSaveDataList", d.zoneSaveDataList);
    WriteList(w, "placedTileDataList", d.placedTileDataList);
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
    return text;
}

std::optional<ActiveSaveData> LocalDiskSaveManager::FromFileText(const std::string& text, std::string* error,
                                                                 std::vector<std::string>* damaged) {
    std::string_view body = text;
    if (body.starts_with(kByteOrderMark)) body.remove_prefix(3);
    SaveFileReading reading = SaveFileReader::FromText(body);
    if (error) *error = reading.error;
    if (damaged) *damaged = std::move(reading.damaged);
    return std::move(reading.record);
}

LocalDiskSaveManager::LocalDiskSaveManager() = default;
LocalDiskSaveManager::~LocalDiskSaveManager() = default;

bool LocalDiskSaveManager::CanWrite(const std::string& path) {
    if (!engine::DataFolder::Writable()) return false;  // said once at start-up: this run plays without saving
    if (!_unreadableFileInPlace) return true;
    engine::Log::Error("Not writing the save file " + path + ": it holds a save that could not be read");
    _lastSaveSucceeded = false;
    return false;
}

SaveJournalWriter& LocalDiskSaveManager::Journal() {
    if (!_journal) {
        // Told from the worker when known.
        const std::string path = GetInGameSaveDataPath();
        if (!_sharedWriter && !_ownWriter) _ownWriter = std::make_unique<engine::BackgroundFileWriter>();
        _journal = std::make_shared<SaveJournalWriter>(
            path, GetPreviousSavePath(),
            [](const std::string& error) {
                _lastSaveSucceeded = error.empty();
                if (!error.empty()) engine::Log::Error(error);
            },
            _sharedWriter ? *_sharedWriter : *_ownWriter);
    }
    return *_journal;
}

bool LocalDiskSaveManager::WaitForBackgroundSave() {
    if (_journal) _journal->WaitUntilIdle();
    return _lastSaveSucceeded;
}

bool LocalDiskSaveManager::Save(const ActiveSaveData& data) {
    const std::string path = GetInGameSaveDataPath();
    if (_sharedWriter) {
        // On the worker, in order with the moves: the file, then a journal after it.
        if (!CanWrite(path)) return false;
        Journal().Restart(data, ToFileText(data));
        return _lastSaveSucceeded;
    }
    WaitForBackgroundSave();  // an older record must not land after this one
    if (!CanWrite(path)) return false;
    std::string error;
    std::string text = ToFileText(data);
    _lastSaveSucceeded = engine::FileSystem::WriteAllTextAtomic(path, text, &error, GetPreviousSavePath());
    if (!_lastSaveSucceeded) {
        engine::Log::Error("Could not write the save file " + path + ": " + error);
        _journal.reset();  // nothing on disk for moves to follow: they are saved whole until a write succeeds
        return false;
    }
    // The moves that follow go to a journal after this file. Until it has
    // started, the one before (naming the file written before) is not read.
    const std::string journalPath = SaveJournal::PathFor(path);
    if (!engine::FileSystem::WriteAllTextAtomic(journalPath, SaveJournal::Header(SaveJournal::MarkOf(text)), &error)) {
        engine::Log::Warning("Could not start the save journal " + journalPath + " (" + error +
                             "); the next moves are saved whole");
        _journal.reset();
        return true;
    }
    Journal().Restart(data);
    return true;
}

void LocalDiskSaveManager::SaveMove(ActiveSaveData& data, const RecordChange& change) {
    if (!_journal || !_journal->HasBase()) {
        Save(data);
        return;
    }
    if (!CanWrite(GetInGameSaveDataPath())) return;
    _journal->Append(SaveJournal::Part(data, change), change);
}

std::string LocalDiskSaveManager::GetPreviousSavePath() { return GetInGameSaveDataPath() + ".previous"; }

// The moves saved after the file was last written whole. The journal is
// read up to its last whole entry: a phone that stopped the app mid-write
// loses at most that move. A journal that follows another file is left alone.
void LocalDiskSaveManager::ReadJournal(const std::string& path, ActiveSaveData& data) {
    const std::string journalPath = SaveJournal::PathFor(GetInGameSaveDataPath());
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(journalPath, ec))) return;
    std::string error;
    const std::optional<std::string> journal = engine::FileSystem::ReadAllText(journalPath, &error);
    const std::optional<SaveJournal::FileMark> mark = SaveJournal::MarkOfFile(path, &error);
    if (!journal || !mark) {
        engine::Log::Warning("Could not read the save journal " + journalPath + " (" + error +
                             "); restored the save file alone");
        return;
    }
    const SaveJournal::ReadResult read = SaveJournal::Read(*journal, *mark, data);
    if (!read.problem.empty())
        engine::Log::Warning("Save journal " + journalPath + ": " + read.problem + "; restored the " +
                             std::to_string(read.applied) + " move(s) before it");
}

// A file that reads but holds items the board cannot use: keep the original
// aside, name every item dropped, and go on with the rest.
std::optional<ActiveSaveData> LocalDiskSaveManager::Checked(const std::string& path, SaveFileReading reading) {
    std::vector<std::string> dropped = std::move(reading.damaged);
    for (std::string& message : SaveRecordValidator::DropInvalid(*reading.record)) dropped.push_back(std::move(message));
    if (dropped.empty()) return std::move(reading.record);
    for (const std::string& message : dropped) engine::Log::Warning("Save file " + path + ": " + message);
    const std::string keptAs = engine::FileSystem::SetAside(path);
    if (path == GetInGameSaveDataPath()) _unreadableFileInPlace = keptAs.empty();
    engine::Log::Error("The save file " + path + " held " + std::to_string(dropped.size()) + " unusable item(s); " +
                       (keptAs.empty() ? std::string("it could not be moved aside, so it will not be overwritten")
                                       : "kept the original as " + keptAs) +
                       " and restored the rest");
    return std::move(reading.record);
}

std::optional<ActiveSaveData> LocalDiskSaveManager::Load() {
    const std::string path = GetInGameSaveDataPath();
    const std::string previous = GetPreviousSavePath();
    auto present = [](const std::string& file) {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    };
    const bool previousPresent = present(previous);
    if (present(path)) {
        SaveFileReading reading = SaveFileReader::FromFile(path, engine::FileSystem::kDefaultMaxReadBytes);
        if (reading.record) {
            ReadJournal(path, *reading.record);
            return Checked(path, std::move(reading));
        }
        const std::string keptAs = engine::FileSystem::SetAside(path);
        _unreadableFileInPlace = keptAs.empty();
        engine::Log::Error("Could not read the save file " + path + " (" + reading.error + "); " +
                           (keptAs.empty() ? std::string("it could not be moved aside") : "kept it as " + keptAs) +
                           (previousPresent ? "; restoring the save before it" : " and started a new game"));
    }
    if (!previousPresent) return std::nullopt;
    // The newest file is damaged, or a write stopped between its two renames.
    SaveFileReading reading = SaveFileReader::FromFile(previous, engine::FileSystem::kDefaultMaxReadBytes);
    if (reading.record) {
        engine::Log::Warning("Restored the save before the newest from " + previous);
        ReadJournal(previous, *reading.record);  // a write stopped between its renames: the journal follows this one
        return Checked(previous, std::move(reading));
    }
    const std::string keptAs = engine::FileSystem::SetAside(previous);
    engine::Log::Error("Could not read the previous save " + previous + " either (" + reading.error + "); " +
                       (keptAs.empty() ? std::string("it could not be moved aside") : "kept it as " + keptAs) +
                       " and started a new game");
    return std::nullopt;
}

}  // namespace game
