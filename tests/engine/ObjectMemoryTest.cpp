// Objects and components come from a pool that hands freed memory to the next
// ones, and names are shared copies: a weak reference must not take a new
// object for the destroyed one whose memory it got, and look-ups by name must
// read the name each object was given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

using ObjectMemory = enginetest::EngineFixture;

class Counter : public Component {
public:
    int value = 7;  // a fresh component must start from its own initial values
};

TEST_F(ObjectMemory, ReferencesToDestroyedObjectsStayEmptyWhenTheirMemoryIsReused) {
    std::vector<Ref<Counter>> old;
    for (int i = 0; i < 50; ++i) {
        Counter& c = scene().CreateObject("old").AddComponent<Counter>();
        c.value = 100 + i;
        old.emplace_back(&c);
    }
    for (auto& ref : old) scene().Destroy(ref->gameObject());
    Frame();
    std::vector<Counter*> fresh;
    for (int i = 0; i < 50; ++i) fresh.push_back(&scene().CreateObject("new").AddComponent<Counter>());
    for (auto& ref : old) EXPECT_FALSE(ref) << "a reference came back to life";
    for (Counter* c : fresh) {
        EXPECT_EQ(c->value, 7);
        EXPECT_EQ(c->gameObject().Name(), "new");
        EXPECT_EQ(Ref<Counter>(c).Get(), c);
    }
    EXPECT_EQ(scene().FindObjectsOfType<Counter>().size(), 50u);
    // Destroyed on their own, components leave their object the same way.
    Ref<Counter> single(fresh.front());
    scene().Destroy(*fresh.front());
    Frame();
    EXPECT_FALSE(single);
    Counter& again = fresh[1]->gameObject().AddComponent<Counter>();
    EXPECT_EQ(again.value, 7);
    EXPECT_FALSE(single);
}

TEST_F(ObjectMemory, NamesAndTagsAreFoundAsGiven) {
    std::string built = "tile_";
    built += std::to_string(42);
    GameObject& a = scene().CreateObject(built);
    built = "changed";  // the object keeps its own name, not the caller's string
    GameObject& b = scene().CreateObject("tile_42");
    EXPECT_EQ(a.Name(), "tile_42");
    EXPECT_EQ(&a.Name(), &b.Name());  // one shared copy
    EXPECT_EQ(scene().Find("tile_42"), &a);
    a.SetName("renamed");
    EXPECT_EQ(scene().Find("tile_42"), &b);
    EXPECT_EQ(scene().Find("renamed"), &a);
    EXPECT_EQ(a.Tag(), "Untagged");
    b.SetTag(std::string("Main") + "Camera");
    EXPECT_EQ(b.Tag(), "MainCamera");
    EXPECT_EQ(a.Tag(), "Untagged");
    // Objects keep a name's number: numbers past the table's first block of
    // names read their own name too.
    std::vector<GameObject*> many;
    for (int i = 0; i < 2500; ++i) many.push_back(&scene().CreateObject("piece_" + std::to_string(i)));
    for (int i = 0; i < 2500; i += 499) EXPECT_EQ(many[static_cast<size_t>(i)]->Name(), "piece_" + std::to_string(i));
    EXPECT_EQ(scene().Find("piece_2499"), many.back());
    EXPECT_EQ(a.Name(), "renamed");
    // Tags are kept aside of the objects: one set back reads "Untagged", and
    // an object made in a tagged one's memory has no tag of its own.
    a.SetTag("Player");
    a.SetTag("Untagged");
    EXPECT_EQ(a.Tag(), "Untagged");
    for (GameObject* o : many) o->SetTag("Piece");
    for (GameObject* o : many) scene().Destroy(*o);
    Frame();
    for (int i = 0; i < 2500; ++i) EXPECT_EQ(scene().CreateObject("fresh").Tag(), "Untagged");
    EXPECT_EQ(b.Tag(), "MainCamera");
}

}  // namespace
