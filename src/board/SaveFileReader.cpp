/*
 * Turns JSON parse events into an ActiveSaveData, keeping what is sound and listing what was
 * dropped or reset. Both entry points hand a parse call to Read, which runs it against a SaveSax
 * and moves the record out once parsing has succeeded. SaveSax is a state machine: it goes from
 * the root object to a list, to one record of it, to an element list, and back out at each closing
 * bracket. Constant tables give each member's name and type, and a member's index in its table
 * also picks its destination pointer, so tables and pointer arrays must keep the same order. For
 * files, a block buffer behind an input iterator feeds the parser.
 */
#include "board/SaveFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#include "board/SaveRecordValidator.h"
#include "engine/JsonText.h"

namespace game {
namespace {

using Json = nlohmann::json;

enum class RecordKind : std::uint8_t { Root, Upgrade, Zone, Placed, Queue, Quest };
// Elements is an array of plain integers inside a record; List is an array of records directly
// under the root. The scalar kinds decide which type Store casts its target to.
enum class ValueKind : std::uint8_t { Int, Float, Bool, String, Elements, List };

// Name and kind are given for each entry; the defaults cover the rest. listOf means something only
// when kind is List.
struct Field {
    const char* name;
    ValueKind kind;
    RecordKind listOf = RecordKind::Root;  // for a list: what it holds
    // EndRecord consults this for the members of a record. EndRoot does not: it reports any absent
    // root member.
    bool required = true;                  // the game always writes it
};

// Every member the game writes, in its order; a file without one of them was
// damaged. The element index lists and the quest mark are never read.
constexpr Field kRootFields[] = {
    {"levelNumber", ValueKind::Int},
    {"levelIndex", ValueKind::Int},
    {"score", ValueKind::Int},
    {"isRandom", ValueKind::Bool},
    {"allUpgradeSaveDataList", ValueKind::List, RecordKind::Upgrade},
    {"zoneSaveDataList", ValueKind::List, RecordKind::Zone},
    {"placedTileDataList", ValueKind::List, RecordKind::Placed},
    {"orderedTileDataList", ValueKind::List, RecordKind::Queue},
    {"questDataList", ValueKind::List, RecordKind::Quest},
    {"hapticDisabled", ValueKind::Bool},
    {"soundDisabled", ValueKind::Bool},
    {"currentCount", ValueKind::Int},
    {"isTutorialComplete", ValueKind::Bool},
    {"tutorialStepIndex", ValueKind::Int},
    {"highScore", ValueKind::Int},
    {"ratingPopupShown", ValueKind::Bool},
};
// The order here must match the pointer array for the same kind in RecordMember. Adding or moving
// an entry in one place only would store values through a pointer of another type.
constexpr Field kUpgradeFields[] = {
    {"upgradeKeyName", ValueKind::String}, {"upgradeLevel", ValueKind::Int}, {"upgradePurchaseCount", ValueKind::Int}};
constexpr Field kZoneFields[] = {{"ID", ValueKind::String},
                                 {"OldID", ValueKind::String},
                                 {"IsPurchased", ValueKind::Bool},
                                 {"currentCost", ValueKind::Int},
                                 {"IsOpen", ValueKind::Bool}};
// A tile without tileElementIndexList or hasQuest is still accepted, but if either is present with
// an unfit value, the tile is dropped like for any other member.
constexpr Field kPlacedFields[] = {{"tileElementIndexList", ValueKind::Elements, RecordKind::Root, false},
                                   {"tileElementTypeList", ValueKind::Elements},
                                   {"tileAngle", ValueKind::Float},
                                   {"tileXGrid", ValueKind::Int},
                                   {"tileYGrid", ValueKind::Int},
                                   {"hasQuest", ValueKind::Bool, RecordKind::Root, false}};
constexpr Field kQueueFields[] = {{"tileElementIndexList", ValueKind::Elements, RecordKind::Root, false},
                                  {"tileElementTypeList", ValueKind::Elements}};
constexpr Field kQuestFields[] = {{"questElementType", ValueKind::Int},
                                  {"totalQuestCount", ValueKind::Int},
                                  {"completedQuestCount", ValueKind::Int},
                                  {"questTileRewardCount", ValueKind::Int}};

struct FieldTable {
    const Field* fields;
    int count;
};

// The array length is deduced, so a table can gain entries without a count to maintain. The seen
// masks hold one bit per entry in 32 bits, which caps a table at 32 members.
template <std::size_t N> constexpr FieldTable TableOf(const Field (&fields)[N]) { return {fields, static_cast<int>(N)}; }

FieldTable Fields(RecordKind kind) {
    switch (kind) {
        case RecordKind::Root: return TableOf(kRootFields);
        case RecordKind::Upgrade: return TableOf(kUpgradeFields);
        case RecordKind::Zone: return TableOf(kZoneFields);
        case RecordKind::Placed: return TableOf(kPlacedFields);
        case RecordKind::Queue: return TableOf(kQueueFields);
        case RecordKind::Quest: return TableOf(kQuestFields);
    }
    // An empty table makes FindField return -1 and the required-member loop run zero times.
    return {nullptr, 0};
}

const char* ItemName(RecordKind kind) {
    switch (kind) {
        case RecordKind::Upgrade: return "upgrade";
        case RecordKind::Zone: return "zone";
        case RecordKind::Placed: return "placed tile";
        case RecordKind::Queue: return "queue tile";
        case RecordKind::Quest: return "quest";
        case RecordKind::Root: break;
    }
    return "member";
}

// Exact, case-sensitive match. The index found serves three purposes: table entry, bit in the seen
// mask and slot in the pointer array. -1 means the member is unknown and its value is passed over.
int FindField(const FieldTable& table, const std::string& name) {
    for (int i = 0; i < table.count; ++i)
        if (name == table.fields[i].name) return i;
    return -1;
}

// A scalar value as the parser hands it over.
struct Scalar {
    // Tells which one of the value fields below was filled in; the others keep their defaults.
    enum class Type { Null, Bool, Integer, Unsigned, Float, String } type;
    bool boolean = false;
    std::int64_t integer = 0;
    std::uint64_t unsigned_ = 0;
    double floating = 0;
    // Borrowed from the parser for the length of one event. Store moves the text out of it, so it
    // must not be read again afterwards.
    std::string* text = nullptr;
};

// Empty when the value fits the member, else what is wrong with it.
std::string Store(ValueKind kind, void* target, const Scalar& value) {
    // Tested before the kind, so null is refused for each member, strings and lists included. The
    // target is written only when a value fits, so a refused one leaves it as it was.
    if (value.type == Scalar::Type::Null) return "is null";
    switch (kind) {
        case ValueKind::Int: {
            // The parser reports 5 as unsigned, -5 as signed and 5.0 as floating, so 5.0 is
            // refused here. Unsigned values above INT64_MAX are clamped to it, which keeps the
            // conversion defined and still fails the range test below.
            std::int64_t wide = 0;
            if (value.type == Scalar::Type::Integer) wide = value.integer;
            else if (value.type == Scalar::Type::Unsigned)
                wide = value.unsigned_ > std::uint64_t(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(value.unsigned_);
            else return "is not an integer";
            // 3000000000 fits the 64-bit value but is above 2147483647, so it is refused instead
            // of wrapping to a negative number. Values below -2147483648 get the same message.
            if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
                return "is too large for its field";
            *static_cast<std::int32_t*>(target) = static_cast<std::int32_t>(wide);
            return {};
        }
        case ValueKind::Float: {
            // Whole numbers count as floats too: an angle written as 300 arrives as an integer and
            // is stored as 300.0f.
            double d = 0;
            if (value.type == Scalar::Type::Float) d = value.floating;
            else if (value.type == Scalar::Type::Integer) d = static_cast<double>(value.integer);
            else if (value.type == Scalar::Type::Unsigned) d = static_cast<double>(value.unsigned_);
            else return "is not a number";
            // Beyond a float's range the value reads as infinite (converting it
            // would be undefined), and the record check then drops what holds it.
            constexpr float kInfinity = std::numeric_limits<float>::infinity();
            *static_cast<float*>(target) =
                std::fabs(d) <= FLT_MAX ? static_cast<float>(d) : (d > 0 ? kInfinity : -kInfinity);
            return {};
        }
        case ValueKind::Bool:
            if (value.type != Scalar::Type::Bool) return "is not true or false";
            *static_cast<bool*>(target) = value.boolean;
            return {};
        case ValueKind::String:
            if (value.type != Scalar::Type::String) return "is not a string";
            *static_cast<std::string*>(target) = std::move(*value.text);
            return {};
        // Store sees scalars only; arrays come in through OnStart. A scalar for a list member is
        // therefore a mismatch, and the target is not touched.
        case ValueKind::Elements: return "is not a list";
        case ValueKind::List: return "is not a list";
    }
    return "is of an unknown kind";
}

// Wording for messages only; nothing is reset here. The member keeps the value its record started
// with, because Store did not write to it.
const char* ResetText(ValueKind kind) {
    switch (kind) {
        case ValueKind::Int: return "reset to 0";
        case ValueKind::Bool: return "reset to false";
        case ValueKind::String: return "reset to empty";
        default: return "left empty";
    }
}

// Longer element lists than this are damage whatever their values; the rest
// of such a list is not kept.
constexpr std::size_t kMaxElementEntries = 16;

// The handler for the JSON library's SAX interface: the library calls the public event methods by
// these names, and a false return stops the parse. Unfit values return true, so that reading goes
// on; false is kept for failures that refuse the whole text, with the reason in error.
class SaveSax {
public:
    explicit SaveSax(ActiveSaveData& record) : _record(record) {}

    std::vector<std::string> damaged;
    std::string error;
    // Set once the opening brace of the root has been met; Read demands it in addition to a
    // successful parse.
    bool rootSeen = false;

    // Events from the parser.
    bool null() { return OnScalar({Scalar::Type::Null}); }
    bool boolean(bool v) {
        Scalar s{Scalar::Type::Bool};
        s.boolean = v;
        return OnScalar(s);
    }
    bool number_integer(Json::number_integer_t v) {
        Scalar s{Scalar::Type::Integer};
        s.integer = v;
        return OnScalar(s);
    }
    bool number_unsigned(Json::number_unsigned_t v) {
        Scalar s{Scalar::Type::Unsigned};
        s.unsigned_ = v;
        return OnScalar(s);
    }
    bool number_float(Json::number_float_t v, const Json::string_t&) {
        Scalar s{Scalar::Type::Float};
        s.floating = v;
        return OnScalar(s);
    }
    bool string(Json::string_t& v) {
        Scalar s{Scalar::Type::String};
        s.text = &v;
        return OnScalar(s);
    }
    // Part of the handler interface the library requires. JSON text has no binary values, so
    // treating one as null is only a fallback.
    bool binary(Json::binary_t&) { return OnScalar({Scalar::Type::Null}); }
    bool start_object(std::size_t) { return OnStart(true); }
    bool start_array(std::size_t) { return OnStart(false); }
    bool end_object() { return OnEnd(); }
    bool end_array() { return OnEnd(); }
    bool key(Json::string_t& name) {
        // Keys inside a passed-over value must not change the current field, which still belongs
        // to the enclosing member.
        if (_skip > 0) return true;
        if (_state == State::Root) {
            _rootField = FindField(Fields(RecordKind::Root), name);
            // The duplicate test has to come before the bit is set, or the first occurrence would
            // count as its own repeat. For example, score has index 2 and bit 4: the first key
            // finds the bit clear and sets it, the second finds it set.
            _rootDuplicate = _rootField >= 0 && (_rootSeen & (1u << _rootField));
            if (_rootField >= 0) _rootSeen |= 1u << _rootField;
        } else if (_state == State::Record) {
            _recordField = FindField(Fields(_listKind), name);
            if (_recordField >= 0 && (_recordSeen & (1u << _recordField))) {
                // Unlike a repeat at the root, a repeat inside a record condemns the record.
                // Setting the field to -1 makes the second value pass unread.
                RecordProblem(std::string("gives ") + name + " twice");
                _recordField = -1;
            } else if (_recordField >= 0) {
                _recordSeen |= 1u << _recordField;
            }
        }
        return true;
    }
    // Called by the library for malformed text, which includes extra content after the root
    // object.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = e.what();
        return false;
    }

private:
    enum class State { BeforeRoot, Root, List, Record, Elements, AfterRoot };

    bool OnScalar(const Scalar& value) {
        if (_skip > 0) return true;
        switch (_state) {
            case State::BeforeRoot: error = "the file is not an object"; return false;
            case State::Root: {
                if (_rootField < 0) return true;  // a member of a later version: ignored
                const Field& field = kRootFields[_rootField];
                if (_rootDuplicate) {
                    damaged.push_back(std::string(field.name) + " is given twice; kept the first");
                    return true;
                }
                // For a list member RootMember gives a null pointer. That works because Store
                // rejects a scalar for the List kind before it would use the target.
                std::string problem = Store(field.kind, RootMember(_rootField), value);
                if (!problem.empty()) damaged.push_back(std::string(field.name) + " " + problem + "; " + ResetText(field.kind));
                return true;
            }
            case State::List:
                ItemProblem(value.type == Scalar::Type::Null ? "is null" : "is not an object");
                // Damaged items advance the index as well, so the numbers in messages are
                // positions in the file, not in the list kept.
                ++_listIndex;
                return true;
            case State::Record: {
                if (_recordField < 0) return true;
                const Field& field = Fields(_listKind).fields[_recordField];
                const std::string problem = Store(field.kind, RecordMember(_recordField), value);
                // The rest of the record is still read after a problem; EndRecord is where it gets
                // dropped.
                if (!problem.empty()) RecordProblem(std::string("has ") + field.name + " that " + problem);
                return true;
            }
            case State::Elements: {
                const Field& field = Fields(_listKind).fields[_recordField];
                // Entries go through the same integer check as other members. The sixteenth is
                // stored; the seventeenth finds the list at 16 entries, is not stored and marks
                // the record as damaged.
                std::int32_t entry = 0;
                const std::string problem = Store(ValueKind::Int, &entry, value);
                if (!problem.empty()) RecordProblem(std::string("has an entry in ") + field.name + " that " + problem);
                else if (_elements->size() >= kMaxElementEntries)
                    RecordProblem(std::string("has more than ") + std::to_string(kMaxElementEntries) + " entries in " +
                                  field.name);
                else _elements->push_back(entry);
                return true;
            }
            case State::AfterRoot: return true;
        }
        return true;
    }

    bool OnStart(bool object) {
        // Skipped values count towards the depth too, so the limit also holds inside members that
        // are ignored. Exceeding it refuses the whole file.
        if (++_depth > engine::kMaxJsonDepth) {
            error = "nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels";
            return false;
        }
        // While skipping, only brackets are counted and the state stays put. For an unknown member
        // holding [[1],2], the count goes 1, 2, 1, 0, and reading resumes where it left off.
        if (_skip > 0) {
            ++_skip;
            return true;
        }
        switch (_state) {
            case State::BeforeRoot:
                if (!object) {
                    error = "the file is not an object";
                    return false;
                }
                rootSeen = true;
                _state = State::Root;
                return true;
            case State::Root: {
                if (_rootField < 0) return Skip();
                const Field& field = kRootFields[_rootField];
                // Catches an object where a list belongs, and a list or object where a scalar
                // belongs. With "score": [1], the list is skipped and score is reported as reset
                // to 0.
                if (field.kind != ValueKind::List || object) {
                    if (_rootDuplicate) damaged.push_back(std::string(field.name) + " is given twice; kept the first");
                    else damaged.push_back(std::string(field.name) + " " + (object ? "is an object" : "is a list") +
                                           " of the wrong kind; " + ResetText(field.kind));
                    return Skip();
                }
                // A repeated list is read in full as well; ListOwner sends its items to the second
                // record until EndList compares the two.
                BeginList(field.listOf);
                return true;
            }
            case State::List:
                if (!object) {
                    ItemProblem("is not an object");
                    ++_listIndex;
                    return Skip();
                }
                BeginRecord();
                return true;
            case State::Record: {
                if (_recordField < 0) return Skip();
                const Field& field = Fields(_listKind).fields[_recordField];
                if (field.kind != ValueKind::Elements || object) {
                    RecordProblem(std::string("has ") + field.name + " that " + (object ? "is an object" : "is a list"));
                    return Skip();
                }
                // Points into the scratch record for the current list kind. It stays valid until
                // EndRecord, since the scratch record is moved from only there.
                _elements = static_cast<ElementValueList*>(RecordMember(_recordField));
                _elements->clear();
                _state = State::Elements;
                return true;
            }
            case State::Elements:
                // The nested value is skipped with the state still at Elements, so its closing
                // bracket does not end the element list.
                RecordProblem(std::string("has a nested value in ") + Fields(_listKind).fields[_recordField].name);
                return Skip();
            case State::AfterRoot: return Skip();
        }
        return true;
    }

    bool OnEnd() {
        // Mirrors the increment in OnStart, before the skip test, because skipped brackets were
        // counted there too.
        --_depth;
        if (_skip > 0) {
            --_skip;
            return true;
        }
        switch (_state) {
            case State::Root: EndRoot(); break;
            case State::List: EndList(); break;
            case State::Record: EndRecord(); break;
            case State::Elements: _state = State::Record; break;
            default: break;
        }
        return true;
    }

    // The count starts at 1 for the bracket just opened, so the matching close brings it back to 0
    // without a change of state.
    bool Skip() {
        _skip = 1;
        return true;
    }

    // Slots follow the order of kRootFields, and each pointer's type must suit the kind listed
    // there, because Store casts it back from void. Slots 4 to 8 are null: those are the lists,
    // filled item by item in EndRecord.
    void* RootMember(int field) {
        ActiveSaveData& d = _record;
        void* members[] = {&d.levelNumber,   &d.levelIndex,         &d.score,          &d.isRandom,
                           nullptr,          nullptr,               nullptr,           nullptr,
                           nullptr,          &d.hapticDisabled,     &d.soundDisabled,  &d.currentCount,
                           &d.isTutorialComplete, &d.tutorialStepIndex, &d.highScore, &d.ratingPopupShown};
        return members[field];
    }

    // Returns a slot of the scratch record, not of the final list, so a half-read or damaged item
    // does not reach the save data. Each array follows its field table's order.
    void* RecordMember(int field) {
        switch (_listKind) {
            case RecordKind::Upgrade: {
                void* m[] = {&_upgrade.upgradeKeyName, &_upgrade.upgradeLevel, &_upgrade.upgradePurchaseCount};
                return m[field];
            }
            case RecordKind::Zone: {
                void* m[] = {&_zone.ID, &_zone.OldID, &_zone.IsPurchased, &_zone.currentCost, &_zone.IsOpen};
                return m[field];
            }
            case RecordKind::Placed: {
                void* m[] = {&_placed.tileElementIndexList, &_placed.tileElementTypeList, &_placed.tileAngle,
                             &_placed.tileXGrid,            &_placed.tileYGrid,           &_placed.hasQuest};
                return m[field];
            }
            case RecordKind::Queue: {
                void* m[] = {&_queued.tileElementIndexList, &_queued.tileElementTypeList};
                return m[field];
            }
            case RecordKind::Quest: {
                void* m[] = {&_quest.questElementType, &_quest.totalQuestCount, &_quest.completedQuestCount,
                             &_quest.questTileRewardCount};
                return m[field];
            }
            case RecordKind::Root: break;
        }
        return nullptr;
    }

    // A list given twice is read into a second record and the longer of the two kept.
    ActiveSaveData& ListOwner() { return _rootDuplicate ? _second : _record; }

    template <typename T> std::vector<T>& ListOf(ActiveSaveData& d);

    void BeginList(RecordKind kind) {
        _state = State::List;
        _listKind = kind;
        _listIndex = 0;
        _listPastLimit = 0;
    }

    // The scratch records are reused and were moved from or left half filled by the item before,
    // so the current one is made anew. Otherwise an optional member absent here could carry over
    // its old value.
    void BeginRecord() {
        _state = State::Record;
        _recordSeen = 0;
        _recordField = -1;
        _recordProblem.clear();
        switch (_listKind) {
            case RecordKind::Upgrade: _upgrade = {}; break;
            case RecordKind::Zone: _zone = {}; break;
            case RecordKind::Placed: _placed = {}; break;
            case RecordKind::Queue: _queued = {}; break;
            case RecordKind::Quest: _quest = {}; break;
            case RecordKind::Root: break;
        }
    }

    // Keeps the first problem only, so a damaged record yields one message however many faults it
    // has.
    void RecordProblem(std::string problem) {
        if (_recordProblem.empty()) _recordProblem = std::move(problem);
    }

    void ItemProblem(const std::string& problem) {
        damaged.push_back(std::string(ItemName(_listKind)) + " " + std::to_string(_listIndex) + " " + problem +
                          "; dropped");
    }

    // Items beyond the limit are counted and not stored, which bounds memory; EndList then reports
    // them in a single message.
    template <typename List, typename T> void Keep(List& list, T& item) {
        if (list.size() >= SaveRecordValidator::kMaxTileRecords) {
            ++_listPastLimit;
            return;
        }
        list.push_back(std::move(item));
    }

    void EndRecord() {
        _state = State::List;
        const FieldTable table = Fields(_listKind);
        // The search for absent members stops at the first one found, and does not start if the
        // record already has a problem.
        for (int i = 0; i < table.count && _recordProblem.empty(); ++i)
            if (table.fields[i].required && !(_recordSeen & (1u << i)))
                _recordProblem = std::string("has no ") + table.fields[i].name;
        if (!_recordProblem.empty()) {
            ItemProblem(_recordProblem);
        } else {
            ActiveSaveData& d = ListOwner();
            switch (_listKind) {
                case RecordKind::Upgrade: Keep(d.allUpgradeSaveDataList, _upgrade); break;
                case RecordKind::Zone: Keep(d.zoneSaveDataList, _zone); break;
                case RecordKind::Placed: Keep(d.placedTileDataList, _placed); break;
                case RecordKind::Queue: Keep(d.orderedTileDataList, _queued); break;
                case RecordKind::Quest: Keep(d.questDataList, _quest); break;
                case RecordKind::Root: break;
            }
        }
        ++_listIndex;
    }

    // Does nothing for a list given once. With 3 items first and 5 in the repeat, the two are
    // swapped and the 5 are kept; on a tie the first stays. Swapping with a fresh list empties the
    // second and releases its memory, so a third occurrence starts clean and is compared with the
    // winner.
    template <typename List> void Settle(List& first, List& second, const char* name) {
        if (!_rootDuplicate) return;
        const bool secondLonger = second.size() > first.size();
        if (secondLonger) first.swap(second);
        damaged.push_back(std::string(name) + " is given twice; kept the longer (" +
                          std::to_string(first.size()) + " items)");
        List().swap(second);
    }

    void EndList() {
        _state = State::Root;
        if (_listPastLimit > 0)
            damaged.push_back(std::string(ItemName(_listKind)) + "s " +
                              std::to_string(SaveRecordValidator::kMaxTileRecords) + " to " +
                              std::to_string(SaveRecordValidator::kMaxTileRecords + _listPastLimit - 1) +
                              " are past the limit of " + std::to_string(SaveRecordValidator::kMaxTileRecords) +
                              "; dropped");
        // Still the index of the list's own key: keys inside its records change only the record
        // field.
        const char* name = kRootFields[_rootField].name;
        switch (_listKind) {
            case RecordKind::Upgrade: Settle(_record.allUpgradeSaveDataList, _second.allUpgradeSaveDataList, name); break;
            case RecordKind::Zone: Settle(_record.zoneSaveDataList, _second.zoneSaveDataList, name); break;
            case RecordKind::Placed: Settle(_record.placedTileDataList, _second.placedTileDataList, name); break;
            case RecordKind::Queue: Settle(_record.orderedTileDataList, _second.orderedTileDataList, name); break;
            case RecordKind::Quest: Settle(_record.questDataList, _second.questDataList, name); break;
            case RecordKind::Root: break;
        }
    }

    // A missing root member does not refuse the file; it is reported and keeps the value the
    // record started with.
    void EndRoot() {
        _state = State::AfterRoot;
        for (int i = 0; i < static_cast<int>(std::size(kRootFields)); ++i)
            if (!(_rootSeen & (1u << i)))
                damaged.push_back(std::string(kRootFields[i].name) + " is missing; " + ResetText(kRootFields[i].kind));
    }

    ActiveSaveData& _record;
    // Only its lists are used, and only while a repeated list member is being read.
    ActiveSaveData _second;
    State _state = State::BeforeRoot;
    // Brackets open at the moment, skipped ones included.
    int _depth = 0;
    int _skip = 0;  // > 0 while passing over a value that is not read
    std::uint32_t _rootSeen = 0;
    int _rootField = -1;
    bool _rootDuplicate = false;
    RecordKind _listKind = RecordKind::Root;
    std::size_t _listIndex = 0;
    std::size_t _listPastLimit = 0;
    std::uint32_t _recordSeen = 0;
    int _recordField = -1;
    // Empty means the current record is still good.
    std::string _recordProblem;
    ElementValueList* _elements = nullptr;
    // One scratch record per list kind. _listKind selects the one in use, and EndRecord moves it
    // into its list.
    UpgradeSaveData _upgrade;
    ZoneSaveData _zone;
    PlacedTileData _placed;
    OrderedTileData _queued;
    QuestSavedData _quest;
};

// parse is given the handler and returns whether the library got through the text. On failure the
// partly filled record and its damage messages are discarded, and only an error is returned. The
// record is moved out only after parsing, because the handler writes to it by reference.
template <typename Parse> SaveFileReading Read(Parse parse) {
    SaveFileReading reading;
    ActiveSaveData record;
    SaveSax sax(record);
    const bool parsed = parse(sax);
    if (!parsed || !sax.rootSeen) {
        reading.error = sax.error.empty() ? "it cannot be parsed" : sax.error;
        return reading;
    }
    reading.record = std::move(record);
    reading.damaged = std::move(sax.damaged);
    return reading;
}

// The file's bytes as the parser's input, read in blocks as it goes.
class FileBytes {
public:
    // Borrows the descriptor; opening and closing it stay with the caller.
    FileBytes(int fd, std::size_t maxBytes) : _fd(fd), _maxBytes(maxBytes) {}

    // Must return true before Current is read, since this is where the buffer gets filled. A
    // failure looks like the end of input to the parser, so the caller has to check error
    // afterwards.
    bool Available() {
        if (_pos < _end) return true;
        while (!_done) {
            const ssize_t n = ::read(_fd, _buffer, sizeof _buffer);
            // A signal interrupted the read before it delivered data, so it is simply tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = std::string("read failed: ") + std::strerror(errno);
                _done = true;
            } else if (n == 0) {
                _done = true;
            } else if ((_total += static_cast<std::size_t>(n)) > _maxBytes) {  // it grew while being read
                error = "larger than " + std::to_string(_maxBytes) + " bytes";
                _done = true;
            } else {
                // The new block overwrites the old one, so a reference from Current does not
                // outlive the refill.
                _pos = 0;
                _end = static_cast<std::size_t>(n);
                return true;
            }
        }
        return false;
    }
    const char& Current() const { return _buffer[_pos]; }
    void Next() { ++_pos; }

    std::string error;

private:
    int _fd;
    std::size_t _maxBytes;
    std::size_t _total = 0;
    std::size_t _pos = 0;
    std::size_t _end = 0;
    bool _done = false;
    char _buffer[1 << 16];
};

// A single-pass iterator: copies share one FileBytes and its position, so advancing one advances
// them all. A default-constructed one stands for the end.
class FileByteIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    FileByteIterator() = default;
    explicit FileByteIterator(FileBytes* bytes) : _bytes(bytes) {}
    reference operator*() const { return _bytes->Current(); }
    FileByteIterator& operator++() {
        _bytes->Next();
        return *this;
    }
    // Compares only whether both are at the end, which is what a loop against the end iterator
    // needs. The comparison may itself read the next block, so after it reports "not at the end"
    // the current byte is ready.
    bool operator==(const FileByteIterator& other) const { return AtEnd() == other.AtEnd(); }
    bool operator!=(const FileByteIterator& other) const { return !(*this == other); }

private:
    bool AtEnd() const { return !_bytes || !_bytes->Available(); }
    FileBytes* _bytes = nullptr;
};

}  // namespace

SaveFileReading SaveFileReader::FromText(std::string_view text) {
    // The library passes over a leading UTF-8 byte order mark, such as the one SaveFileText
    // writes, so it need not be stripped here.
    return Read([&](SaveSax& sax) { return Json::sax_parse(text, &sax); });
}

SaveFileReading SaveFileReader::FromFile(const std::string& path, std::size_t maxBytes) {
    SaveFileReading failed;
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // With O_NOFOLLOW, open reports ELOOP when the last part of the path is a symbolic link.
        failed.error = errno == ELOOP ? "a link, not a regular file" : std::strerror(errno);
        return failed;
    }
    struct stat info {};
    // Asks about the open descriptor rather than the path, so the check and the later reads
    // concern the same file even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        failed.error = "not a regular file";
        return failed;
    }
    // Turns away an oversized file before any of it is read; FileBytes counts again as it goes,
    // because this size is only a snapshot.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        failed.error = "larger than " + std::to_string(maxBytes) + " bytes";
        return failed;
    }
    // On the heap because the object holds a 64 KiB buffer, a lot for a stack frame.
    auto bytes = std::make_unique<FileBytes>(fd, maxBytes);
    SaveFileReading reading = Read([&](SaveSax& sax) {
        return Json::sax_parse(FileByteIterator(bytes.get()), FileByteIterator(), &sax);
    });
    ::close(fd);
    if (!bytes->error.empty()) {  // what the parser saw was cut short: not this file
        // The parse may have succeeded even so, for example when the closing brace came before the
        // failed read. The record is dropped then as well, and the reading error replaces whatever
        // the parser said about the early end.
        reading.record.reset();
        reading.damaged.clear();
        reading.error = bytes->error;
    }
    return reading;
}

}  // namespace game
