#include "board/LocalDiskSaveManager.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>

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

Json ToJson(const UpgradeSaveData& u) {
    Json j = Json::object();
    j["upgradeKeyName"] = u.upgradeKeyName;
    j["upgradeLevel"] = u.upgradeLevel;
    j["upgradePurchaseCount"] = u.upgradePurchaseCount;
    return j;
}

Json ToJson(const ZoneSaveData& z) {
    Json j = Json::object();
    j["ID"] = z.ID;
    j["OldID"] = z.OldID;
    j["IsPurchased"] = z.IsPurchased;
    j["currentCost"] = z.currentCost;
    j["IsOpen"] = z.IsOpen;
    return j;
}

Json ToJson(const PlacedTileData& t) {
    Json j = Json::object();
    j["tileElementIndexList"] = t.tileElementIndexList;
    j["tileElementTypeList"] = t.tileElementTypeList;
    j["tileAngle"] = ShortestDecimal(t.tileAngle);
    j["tileXGrid"] = t.tileXGrid;
    j["tileYGrid"] = t.tileYGrid;
    j["hasQuest"] = t.hasQuest;
    return j;
}

Json ToJson(const OrderedTileData& t) {
    Json j = Json::object();
    j["tileElementIndexList"] = t.tileElementIndexList;
    j["tileElementTypeList"] = t.tileElementTypeList;
    return j;
}

Json ToJson(const QuestSavedData& q) {
    Json j = Json::object();
    j["questElementType"] = q.questElementType;
    j["totalQuestCount"] = q.totalQuestCount;
    j["completedQuestCount"] = q.completedQuestCount;
    j["questTileRewardCount"] = q.questTileRewardCount;
    return j;
}

template <typename T> Json ListToJson(const std::vector<T>& list) {
    Json j = Json::array();
    for (const T& item : list) j.push_back(ToJson(item));
    return j;
}

// Reading: members by name; a missing member keeps its initial value, an
// unknown one is ignored, and a member of the wrong kind makes the file
// unusable (it is then kept aside, see Load).

class Reader;
void FromJson(const Reader& r, UpgradeSaveData& u);
void FromJson(const Reader& r, ZoneSaveData& z);
void FromJson(const Reader& r, PlacedTileData& t);
void FromJson(const Reader& r, OrderedTileData& t);
void FromJson(const Reader& r, QuestSavedData& q);

[[noreturn]] void Fail(const std::string& where, const char* what) {
    throw std::runtime_error("member " + where + " " + what);
}

void Get(const Json& j, const std::string& where, std::int32_t& value) {
    if (!j.is_number_integer()) Fail(where, "is not an integer");
    if (j.is_number_unsigned() ? j.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int32_t>::max())
                               : (j.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                  j.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()))
        Fail(where, "is out of range");
    value = j.get<std::int32_t>();
}

void Get(const Json& j, const std::string& where, float& value) {
    if (!j.is_number()) Fail(where, "is not a number");
    value = j.get<float>();
}

void Get(const Json& j, const std::string& where, bool& value) {
    if (!j.is_boolean()) Fail(where, "is not true or false");
    value = j.get<bool>();
}

void Get(const Json& j, const std::string& where, std::string& value) {
    if (!j.is_string()) Fail(where, "is not a string");
    value = j.get<std::string>();
}

template <typename T>
    requires std::is_class_v<T>
void Get(const Json& j, const std::string& where, T& record);

template <typename T> void Get(const Json& j, const std::string& where, std::vector<T>& list) {
    if (!j.is_array()) Fail(where, "is not a list");
    list.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        T value{};
        Get(j[i], where + "[" + std::to_string(i) + "]", value);
        list.push_back(std::move(value));
    }
}

class Reader {
public:
    Reader(const Json& object, std::string where) : _object(object), _where(std::move(where)) {
        if (!_object.is_object()) throw std::runtime_error((_where.empty() ? "the file" : _where) + " is not an object");
    }

    template <typename T> void Read(const char* name, T& value) const {
        auto found = _object.find(name);
        if (found == _object.end() || found->is_null()) return;
        Get(*found, _where.empty() ? name : _where + "." + name, value);
    }

private:
    const Json& _object;
    std::string _where;
};

template <typename T>
    requires std::is_class_v<T>
void Get(const Json& j, const std::string& where, T& record) {
    FromJson(Reader(j, where), record);
}

void FromJson(const Reader& r, UpgradeSaveData& u) {
    r.Read("upgradeKeyName", u.upgradeKeyName);
    r.Read("upgradeLevel", u.upgradeLevel);
    r.Read("upgradePurchaseCount", u.upgradePurchaseCount);
}

void FromJson(const Reader& r, ZoneSaveData& z) {
    r.Read("ID", z.ID);
    r.Read("OldID", z.OldID);
    r.Read("IsPurchased", z.IsPurchased);
    r.Read("currentCost", z.currentCost);
    r.Read("IsOpen", z.IsOpen);
}

void FromJson(const Reader& r, PlacedTileData& t) {
    r.Read("tileElementIndexList", t.tileElementIndexList);
    r.Read("tileElementTypeList", t.tileElementTypeList);
    r.Read("tileAngle", t.tileAngle);
    r.Read("tileXGrid", t.tileXGrid);
    r.Read("tileYGrid", t.tileYGrid);
    r.Read("hasQuest", t.hasQuest);
}

void FromJson(const Reader& r, OrderedTileData& t) {
    r.Read("tileElementIndexList", t.tileElementIndexList);
    r.Read("tileElementTypeList", t.tileElementTypeList);
}

void FromJson(const Reader& r, QuestSavedData& q) {
    r.Read("questElementType", q.questElementType);
    r.Read("totalQuestCount", q.totalQuestCount);
    r.Read("completedQuestCount", q.completedQuestCount);
    r.Read("questTileRewardCount", q.questTileRewardCount);
}

void FromJson(const Reader& r, ActiveSaveData& d) {
    r.Read("levelNumber", d.levelNumber);
    r.Read("levelIndex", d.levelIndex);
    r.Read("score", d.score);
    r.Read("isRandom", d.isRandom);
    r.Read("allUpgradeSaveDataList", d.allUpgradeSaveDataList);
    r.Read("zoneSaveDataList", d.zoneSaveDataList);
    r.Read("placedTileDataList", d.placedTileDataList);
    r.Read("orderedTileDataList", d.orderedTileDataList);
    r.Read("questDataList", d.questDataList);
    r.Read("hapticDisabled", d.hapticDisabled);
    r.Read("soundDisabled", d.soundDisabled);
    r.Read("currentCount", d.currentCount);
    r.Read("isTutorialComplete", d.isTutorialComplete);
    r.Read("tutorialStepIndex", d.tutorialStepIndex);
    r.Read("highScore", d.highScore);
    r.Read("ratingPopupShown", d.ratingPopupShown);
}

}  // namespace

std::string LocalDiskSaveManager::GetInGameSaveDataPath() { return engine::DataFolder::File("/SaveFile.brenvo"); }

std::string LocalDiskSaveManager::ToFileText(const ActiveSaveData& d) {
    Json j = Json::object();
    j["levelNumber"] = d.levelNumber;
    j["levelIndex"] = d.levelIndex;
    j["score"] = d.score;
    j["isRandom"] = d.isRandom;
    j["allUpgradeSaveDataList"] = ListToJson(d.allUpgradeSaveDataList);
    j["zoneSaveDataList"] = ListToJson(d.zoneSaveDataList);
    j["placedTileDataList"] = ListToJson(d.placedTileDataList);
    j["orderedTileDataList"] = ListToJson(d.orderedTileDataList);
    j["questDataList"] = ListToJson(d.questDataList);
    j["hapticDisabled"] = d.hapticDisabled;
    j["soundDisabled"] = d.soundDisabled;
    j["currentCount"] = d.currentCount;
    j["isTutorialComplete"] = d.isTutorialComplete;
    j["tutorialStepIndex"] = d.tutorialStepIndex;
    j["highScore"] = d.highScore;
    j["ratingPopupShown"] = d.ratingPopupShown;
    // Strings that are not valid UTF-8 are replaced rather than failing the whole save.
    return kByteOrderMark + j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<ActiveSaveData> LocalDiskSaveManager::FromFileText(const std::string& text, std::string* error) {
    std::string_view body = text;
    if (body.starts_with(kByteOrderMark)) body.remove_prefix(3);
    std::string tooDeep;
    if (!engine::JsonNestingWithin(body, engine::kMaxJsonDepth, &tooDeep)) {
        if (error) *error = tooDeep;
        return std::nullopt;
    }
    try {
        Json j = Json::parse(body);
        ActiveSaveData data;
        FromJson(Reader(j, ""), data);
        return data;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

bool LocalDiskSaveManager::Save(const ActiveSaveData& data) {
    const std::string path = GetInGameSaveDataPath();
    if (_unreadableFileInPlace) {
        engine::Log::Error("Not writing the save file " + path + ": it holds a save that could not be read");
        return false;
    }
    std::string error;
    if (engine::FileSystem::WriteAllTextAtomic(path, ToFileText(data), &error)) return true;
    engine::Log::Error("Could not write the save file " + path + ": " + error);
    return false;
}

std::optional<ActiveSaveData> LocalDiskSaveManager::Load() {
    const std::string path = GetInGameSaveDataPath();
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return std::nullopt;
    std::string error;
    std::optional<ActiveSaveData> data;
    if (std::optional<std::string> text = engine::FileSystem::ReadAllText(path, &error)) data = FromFileText(*text, &error);
    if (!data) {
        const std::string keptAs = engine::FileSystem::SetAside(path);
        _unreadableFileInPlace = keptAs.empty();
        engine::Log::Error("Could not read the save file " + path + " (" + error + "); " +
                           (keptAs.empty() ? std::string("it could not be moved aside") : "kept it as " + keptAs) +
                           " and started a new game");
        return std::nullopt;
    }

    // A file that reads but holds values the board cannot use: keep the
    // original aside, name every item dropped, and go on with the rest.
    const std::vector<std::string> dropped = SaveRecordValidator::DropInvalid(*data);
    if (dropped.empty()) return data;
    for (const std::string& message : dropped) engine::Log::Warning("Save file " + path + ": " + message);
    const std::string keptAs = engine::FileSystem::SetAside(path);
    _unreadableFileInPlace = keptAs.empty();
    engine::Log::Error("The save file " + path + " held " + std::to_string(dropped.size()) + " unusable item(s); " +
                       (keptAs.empty() ? std::string("it could not be moved aside, so it will not be overwritten")
                                       : "kept the original as " + keptAs) +
                       " and restored the rest");
    return data;
}

}  // namespace game
