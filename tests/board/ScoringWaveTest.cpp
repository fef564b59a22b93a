// Light and score waves over linked elements, on bare elements in an empty
// scene: the guards, the 0.3-second score guard, and areas far larger than a
// call stack could walk.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/ElementNetwork.h"
#include "board/ObjectHighlighter.h"
#include "board/ScoreCalculator.h"
#include "board/TileComponent.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

using ::testing::ElementsAre;
using game::board::ObjectHighlighter;
using game::board::ScoreCalculator;
using game::board::TileComponent;

class Waves : public ::testing::Test {
protected:
    ScoreCalculator calculator;  // the score of the waves a test starts
    Waves() {
        engine.Scenes().Register("Waves", [](engine::Scene&) {});
        engine.Scenes().LoadScene("Waves");
    }

    std::vector<TileComponent*> NewElements(int count) {
        std::vector<TileComponent*> out;
        out.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            out.push_back(&engine.ActiveScene()->CreateObject("element").AddComponent<TileComponent>());
        return out;
    }
    static void LinkBothWays(TileComponent& a, TileComponent& b) {
        TileComponent::Link(a, b, true);
        TileComponent::Link(b, a, true);
    }
    static void Chain(const std::vector<TileComponent*>& elements) {
        for (size_t i = 1; i < elements.size(); ++i) LinkBothWays(*elements[i - 1], *elements[i]);
    }

    engine::LogCapture log;
    engine::Engine engine;
};

// What the waves must do, written as the plain recursion over each element's
// handlers in the order they were added.
struct RecursiveModel {
    struct Handler {
        int target;  // linked element, -1 for a recorder, -2 for a removed one
        bool withScore;
    };
    std::vector<std::vector<Handler>> handlers;
    std::vector<bool> lit;
    std::vector<bool> scored;
    int score = 0;
    std::vector<std::string> journal;

    explicit RecursiveModel(int count) : handlers(static_cast<size_t>(count)), lit(count), scored(count) {}

    static std::string Flags(const std::vector<bool>& flags) {
        std::string out;
        for (bool f : flags) out += f ? '1' : '0';
        return out;
    }
    void Light(int i, bool on) {
        if (lit[i] == on) return;
        lit[i] = on;
        for (const Handler& h : handlers[i]) {
            if (h.target >= 0) Light(h.target, on);
            else if (h.target == -1) journal.push_back(std::to_string(i) + ":" + Flags(lit));
        }
    }
    void Score(int i) {
        if (scored[i]) return;
        scored[i] = true;
        score += 5;
        for (const Handler& h : handlers[i]) {
            if (h.target >= 0 && h.withScore) Score(h.target);
            else if (h.target == -1) journal.push_back(std::to_string(i) + ":" + Flags(scored) + "/" + std::to_string(score));
        }
    }
};

// Random areas with cycles, one-way and light-only links, and recorders
// between the links that note every element's guard as they run (some
// removed again, so elements gain and lose handlers among their links): the
// waves must take and pass on the signal in exactly the recursion's order.
TEST_F(Waves, FollowTheRecursiveRuleHandlerByHandler) {
    constexpr int kCount = 40;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        calculator.ResetScore();
        std::vector<TileComponent*> elements = NewElements(kCount);
        RecursiveModel model(kCount);
        std::vector<std::string> journal;
        auto flags = [&](bool (TileComponent::*read)() const) {
            std::vector<bool> out;
            for (TileComponent* e : elements) out.push_back((e->*read)());
            return RecursiveModel::Flags(out);
        };

        struct Recorders {
            int element;
            size_t position;  // in the model's handlers of the element
            std::array<engine::HandlerId, 3> ids;
        };
        std::vector<Recorders> recorders;

        std::mt19937 random(seed);
        for (int op = 0; op < 160; ++op) {
            const int from = static_cast<int>(random() % kCount);
            const int to = static_cast<int>(random() % kCount);
            const unsigned pick = random() % 20;
            if (pick >= 18 && !recorders.empty()) {
                const size_t r = random() % recorders.size();
                TileComponent& e = *elements[recorders[r].element];
                e.OnEnableHighlight.Remove(recorders[r].ids[0]);
                e.OnDisableHighlight.Remove(recorders[r].ids[1]);
                e.OnGiveScore.Remove(recorders[r].ids[2]);
                model.handlers[recorders[r].element][recorders[r].position].target = -2;
                recorders.erase(recorders.begin() + static_cast<std::ptrdiff_t>(r));
            } else if (pick < 12) {
                const bool withScore = random() % 2 == 0;
                TileComponent::Link(*elements[from], *elements[to], withScore);
                model.handlers[from].push_back({to, withScore});
            } else {
                TileComponent& e = *elements[from];
                Recorders added{from, model.handlers[from].size(), {}};
                added.ids[0] = e.OnEnableHighlight.Add([&, from](const void*, const engine::EventArgs&) {
                    journal.push_back(std::to_string(from) + ":" + flags(&TileComponent::IsHighlighted));
                });
                added.ids[1] = e.OnDisableHighlight.Add([&, from](const void*, const engine::EventArgs&) {
                    journal.push_back(std::to_string(from) + ":" + flags(&TileComponent::IsHighlighted));
                });
                added.ids[2] = e.OnGiveScore.Add([&, from](const void*, const engine::EventArgs&) {
                    journal.push_back(std::to_string(from) + ":" + flags(&TileComponent::IsScoreGiven) + "/" +
                                      std::to_string(calculator.GetScore()));
                });
                model.handlers[from].push_back({-1, false});
                recorders.push_back(added);
            }
        }

        for (int start : {0, 7, 13}) {
            elements[start]->EnableHighlightComponent(this, {});
            model.Light(start, true);
        }
        elements[7]->DisableHighlightComponent(this, {});
        model.Light(7, false);
        for (int start : {3, 21}) {
            elements[start]->GiveScore(calculator, this, {});
            model.Score(start);
        }

        EXPECT_GT(journal.size(), 20u);  // the recorders saw the waves pass
        EXPECT_EQ(journal, model.journal);
        EXPECT_EQ(flags(&TileComponent::IsHighlighted), RecursiveModel::Flags(model.lit));
        EXPECT_EQ(flags(&TileComponent::IsScoreGiven), RecursiveModel::Flags(model.scored));
        EXPECT_EQ(calculator.GetScore(), model.score);
        for (TileComponent* e : elements) engine::Destroy(e->gameObject());
        engine.RunFor(0.5f);
    }
}

// An element whose links are shared by its three signals gets its first
// handler while a wave is passing the signal on from it: the wave goes on
// from the same place (past a light-only link the score wave skips), and the
// new handler runs from the next wave on.
TEST_F(Waves, AnElementThatGetsAHandlerMidWaveGoesOnFromWhereTheWaveWas) {
    std::vector<TileComponent*> e = NewElements(4);
    TileComponent& hub = *e[0];
    TileComponent::Link(hub, *e[1], false);
    TileComponent::Link(hub, *e[2], true);
    TileComponent::Link(hub, *e[3], true);
    std::vector<std::string> calls;
    auto record = [&calls](const char* what) {
        return [&calls, what](const void*, const engine::EventArgs&) { calls.push_back(what); };
    };
    bool added = false;
    auto addToHub = [&](const void*, const engine::EventArgs&) {
        if (added) return;
        added = true;
        hub.OnGiveScore.Add(record("hub score"));
        hub.OnEnableHighlight.Add(record("hub light"));
    };
    e[2]->OnGiveScore.Add(addToHub);

    hub.GiveScore(calculator, this, {});
    EXPECT_EQ(calculator.GetScore(), 15);  // the hub, e[2] and e[3]; not e[1]
    EXPECT_TRUE(e[3]->IsScoreGiven());
    EXPECT_FALSE(e[1]->IsScoreGiven());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(hub.OnGiveScore.Count(), 3u);        // two score links and the handler
    EXPECT_EQ(hub.OnEnableHighlight.Count(), 4u);  // three links and the handler

    engine.RunFor(0.35f);
    hub.GiveScore(calculator, this, {});
    hub.EnableHighlightComponent(this, {});
    EXPECT_THAT(calls, ElementsAre("hub score", "hub light"));
    for (TileComponent* x : e) EXPECT_TRUE(x->IsHighlighted());
}

class RecordingHighlighter : public ObjectHighlighter {
public:
    RecordingHighlighter(std::vector<std::string>& journal, int element) : _journal(journal), _element(element) {}
    void EnableHighlight() override {
        _journal.push_back("on " + std::to_string(_element));
        ObjectHighlighter::EnableHighlight();
    }
    void DisableHighLight() override {
        _journal.push_back("off " + std::to_string(_element));
        ObjectHighlighter::DisableHighLight();
    }

private:
    std::vector<std::string>& _journal;
    int _element;
};

// 0-1, 0-2 and 1-3, both ways: an element switches its pieces once the whole
// part of the area behind it has been lit, so 3 before 1, and 1 before 2.
TEST_F(Waves, SwitchHighlightersOnceTheSignalHasPassedOn) {
    std::vector<TileComponent*> e = NewElements(4);
    std::vector<std::string> journal;
    for (int i = 0; i < 4; ++i) {
        auto& piece = engine.ActiveScene()->CreateObject("piece").AddComponent<RecordingHighlighter>(journal, i);
        e[i]->ObjectHighlighters.push_back(&piece);
    }
    LinkBothWays(*e[0], *e[1]);
    LinkBothWays(*e[0], *e[2]);
    LinkBothWays(*e[1], *e[3]);

    e[0]->EnableHighlightComponent(this, {});
    e[3]->DisableHighlightComponent(this, {});
    EXPECT_THAT(journal, ElementsAre("on 3", "on 1", "on 2", "on 0", "off 2", "off 0", "off 1", "off 3"));
}

// Board elements have one piece at most; more (and a piece given as nothing)
// are kept aside, in order, and go with the element.
TEST_F(Waves, AnElementWithSeveralPiecesSwitchesEveryLiveOneInOrder) {
    std::vector<TileComponent*> e = NewElements(2);
    std::vector<std::string> journal;
    std::vector<ObjectHighlighter*> pieces;
    for (int i = 0; i < 3; ++i)
        pieces.push_back(&engine.ActiveScene()->CreateObject("piece").AddComponent<RecordingHighlighter>(journal, i));
    auto& list = e[0]->ObjectHighlighters;
    EXPECT_TRUE(list.empty());
    list.push_back(pieces[0]);
    list.push_back(nullptr);
    list.push_back(pieces[1]);
    list.push_back(pieces[2]);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.at(0).Get(), pieces[0]);
    EXPECT_EQ(list.at(1).Get(), nullptr);
    EXPECT_EQ(list.at(3).Get(), pieces[2]);
    EXPECT_THROW(list.at(4), std::out_of_range);

    engine::Destroy(pieces[1]->gameObject());
    engine.RunFrame(0.1f);
    EXPECT_EQ(list.size(), 4u);  // the gone piece keeps its place, and is passed by
    LinkBothWays(*e[0], *e[1]);
    e[1]->EnableHighlightComponent(this, {});
    e[1]->DisableHighlightComponent(this, {});
    EXPECT_THAT(journal, ElementsAre("on 0", "on 2", "off 0", "off 2"));

    engine::Destroy(e[0]->gameObject());
    engine.RunFrame(0.1f);
    for (TileComponent* next : NewElements(4)) EXPECT_TRUE(next->ObjectHighlighters.empty());
    auto& first = NewElements(1)[0]->ObjectHighlighters;
    first.push_back(nullptr);  // a list that starts with nothing
    first.push_back(pieces[0]);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].Get(), nullptr);
    EXPECT_EQ(first[1].Get(), pieces[0]);
}

TEST_F(Waves, ScoreGuardHoldsForThreeTenthsOfASecond) {
    std::vector<TileComponent*> ring = NewElements(3);
    for (int i = 0; i < 3; ++i) TileComponent::Link(*ring[i], *ring[(i + 1) % 3], true);

    ring[0]->GiveScore(calculator, this, {});
    EXPECT_EQ(calculator.GetScore(), 15);
    ring[2]->GiveScore(calculator, this, {});  // the same area inside its guard
    EXPECT_EQ(calculator.GetScore(), 15);

    engine.RunFor(0.25f);
    EXPECT_TRUE(ring[1]->IsScoreGiven());
    engine.RunFor(0.1f);
    for (TileComponent* e : ring) EXPECT_FALSE(e->IsScoreGiven());
    ring[2]->GiveScore(calculator, this, {});
    EXPECT_EQ(calculator.GetScore(), 30);
}

TEST_F(Waves, LightOnlyLinksCarryNoScore) {
    std::vector<TileComponent*> e = NewElements(2);
    TileComponent::Link(*e[0], *e[1], false);
    e[0]->GiveScore(calculator, this, {});
    EXPECT_EQ(calculator.GetScore(), 5);
    EXPECT_FALSE(e[1]->IsScoreGiven());
    e[0]->EnableHighlightComponent(this, {});
    EXPECT_TRUE(e[1]->IsHighlighted());
    e[1]->DisableHighlightComponent(this, {});  // one way: the way back is not linked
    EXPECT_TRUE(e[0]->IsHighlighted());
}

TEST_F(Waves, PassOnTheSenderOfTheWave) {
    std::vector<TileComponent*> e = NewElements(3);
    Chain(e);
    std::vector<const void*> senders;
    e[2]->OnGiveScore.Add([&](const void* s, const engine::EventArgs&) { senders.push_back(s); });
    int origin = 0;
    e[0]->GiveScore(calculator, &origin, {});
    EXPECT_THAT(senders, ElementsAre(&origin));
}

TEST_F(Waves, SkipALinkedElementThatIsGone) {
    std::vector<TileComponent*> e = NewElements(3);
    Chain(e);
    engine::Destroy(e[1]->gameObject());
    engine.RunFrame(0.1f);
    e[0]->EnableHighlightComponent(this, {});
    e[0]->GiveScore(calculator, this, {});
    EXPECT_TRUE(e[0]->IsHighlighted());
    EXPECT_FALSE(e[2]->IsHighlighted());
    EXPECT_EQ(calculator.GetScore(), 5);
}

// A destroyed element's place in the link store goes to the next element
// made: the old links and the old guard release must not reach the newcomer.
TEST_F(Waves, AnElementMadeInAGoneElementsPlaceInheritsNothing) {
    std::vector<TileComponent*> e = NewElements(2);
    Chain(e);
    e[0]->GiveScore(calculator, this, {});
    engine::Destroy(e[1]->gameObject());
    engine.RunFrame(0.1f);
    TileComponent& newcomer = *NewElements(1)[0];
    e[0]->CanGiveScore();

    e[0]->EnableHighlightComponent(this, {});
    e[0]->GiveScore(calculator, this, {});
    EXPECT_FALSE(newcomer.IsHighlighted());
    EXPECT_FALSE(newcomer.IsScoreGiven());
    EXPECT_EQ(newcomer.OnGiveScore.Count(), 0u);

    newcomer.GiveScore(calculator, this, {});
    engine.RunFor(0.22f);  // the first wave's release is due: not the newcomer's
    EXPECT_TRUE(newcomer.IsScoreGiven());
    engine.RunFor(0.1f);
    EXPECT_FALSE(newcomer.IsScoreGiven());
}

// Handlers are kept apart from the signals: an element made in the memory of
// a gone one that had handlers starts with none, and its own run once.
TEST_F(Waves, HandlersGoWithTheirElementEvenWhenItsMemoryIsReused) {
    int oldCalls = 0, newCalls = 0;
    for (int round = 0; round < 20; ++round) {
        TileComponent& gone = *NewElements(1)[0];
        gone.OnGiveScore.Add([&](const void*, const engine::EventArgs&) { ++oldCalls; });
        gone.OnEnableHighlight.Add([&](const void*, const engine::EventArgs&) { ++oldCalls; });
        engine::Destroy(gone.gameObject());
        engine.RunFrame(0.1f);
        TileComponent& next = *NewElements(1)[0];
        EXPECT_EQ(next.OnGiveScore.Count(), 0u);
        EXPECT_EQ(next.OnEnableHighlight.Count(), 0u);
        next.OnGiveScore.Remove(1);  // the gone element's first id: nothing of the newcomer's
        next.GiveScore(calculator, this, {});
        next.EnableHighlightComponent(this, {});
        next.DisableHighlightComponent(this, {});
        const engine::HandlerId id = next.OnGiveScore.Add([&](const void*, const engine::EventArgs&) { ++newCalls; });
        next.CanGiveScore();
        next.GiveScore(calculator, this, {});
        next.OnGiveScore.Remove(id);
        next.CanGiveScore();
        next.GiveScore(calculator, this, {});
        engine::Destroy(next.gameObject());
        engine.RunFrame(0.4f);
    }
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 20);
}

// Removed by an earlier handler of the same wave: not called, and let go of
// (with what it holds) once the wave is over; the links around it still run.
TEST_F(Waves, AHandlerRemovedDuringAWaveIsNotCalledAndIsLetGoAfterwards) {
    std::vector<TileComponent*> e = NewElements(3);
    auto held = std::make_shared<int>(0);
    std::vector<std::string> calls;
    engine::HandlerId removed = 0;
    e[0]->OnGiveScore.Add([&](const void*, const engine::EventArgs&) {  // before the links: runs first
        calls.push_back("remover");
        e[2]->OnGiveScore.Remove(removed);
    });
    removed = e[2]->OnGiveScore.Add([&calls, held](const void*, const engine::EventArgs&) { calls.push_back("removed"); });
    e[2]->OnGiveScore.Add([&](const void*, const engine::EventArgs&) { calls.push_back("kept"); });
    Chain(e);

    e[0]->GiveScore(calculator, this, {});
    EXPECT_THAT(calls, ElementsAre("remover", "kept"));
    EXPECT_EQ(calculator.GetScore(), 15);
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(e[2]->OnGiveScore.Count(), 2u);  // "kept" and the link back to e[1]
}

// The exception reaches the caller as a handler's would; the wave's state
// must not outlive it, or the next wave would join a wave that is gone.
TEST_F(Waves, AThrowingHandlerEndsItsWaveAndTheNextWaveRunsWhole) {
    std::vector<TileComponent*> e = NewElements(4);
    Chain(e);
    bool fail = true;
    e[2]->OnEnableHighlight.Add([&](const void*, const engine::EventArgs&) {
        if (fail) throw std::runtime_error("highlight failed");
    });
    EXPECT_THROW(e[0]->EnableHighlightComponent(this, {}), std::runtime_error);
    EXPECT_TRUE(e[2]->IsHighlighted());

    fail = false;
    for (TileComponent* x : e) x->DisableHighlightComponent(this, {});
    for (TileComponent* x : e) EXPECT_FALSE(x->IsHighlighted());
    e[3]->EnableHighlightComponent(this, {});
    for (TileComponent* x : e) EXPECT_TRUE(x->IsHighlighted());
    e[1]->GiveScore(calculator, this, {});
    EXPECT_EQ(calculator.GetScore(), 20);
}

// The elements a failed score wave had scored are released on time all the same.
TEST_F(Waves, AFailedScoreWaveStillReleasesItsGuards) {
    std::vector<TileComponent*> e = NewElements(3);
    Chain(e);
    e[1]->OnGiveScore.Add([](const void*, const engine::EventArgs&) { throw std::runtime_error("score failed"); });
    EXPECT_THROW(e[0]->GiveScore(calculator, this, {}), std::runtime_error);
    EXPECT_TRUE(e[0]->IsScoreGiven());
    EXPECT_TRUE(e[1]->IsScoreGiven());
    engine.RunFor(0.35f);
    for (TileComponent* x : e) EXPECT_FALSE(x->IsScoreGiven());
}

// The release runs after the end-of-frame destruction: it must pass over the
// elements that are gone and still free the others.
TEST_F(Waves, ReleaseGuardsOfAnAreaPartlyDestroyedInsideItsGuard) {
    std::vector<TileComponent*> e = NewElements(4);
    Chain(e);
    e[0]->GiveScore(calculator, this, {});
    engine::Destroy(e[1]->gameObject());
    engine::Destroy(e[3]->gameObject());
    engine.RunFor(0.35f);
    EXPECT_FALSE(e[0]->IsScoreGiven());
    EXPECT_FALSE(e[2]->IsScoreGiven());
}

// An element freed early and scored again by a later wave is guarded for the
// whole time from its latest score, whichever release comes first.
TEST_F(Waves, AnElementScoredAgainKeepsItsGuardFromTheLatestScore) {
    std::vector<TileComponent*> e = NewElements(2);
    Chain(e);
    e[0]->GiveScore(calculator, this, {});
    engine.RunFor(0.2f);
    e[1]->CanGiveScore();
    e[1]->GiveScore(calculator, this, {});  // e[0] is still guarded: only e[1] scores
    EXPECT_EQ(calculator.GetScore(), 15);
    engine.RunFor(0.15f);  // the first wave's release
    EXPECT_FALSE(e[0]->IsScoreGiven());
    EXPECT_TRUE(e[1]->IsScoreGiven());
    engine.RunFor(0.2f);
    EXPECT_FALSE(e[1]->IsScoreGiven());
}

// A wave that calls itself handler by handler would need a stack frame per
// element; this area is a single chain, the deepest shape there is.
TEST_F(Waves, ReachEveryOneOfFiftyThousandChainedElementsOnce) {
    constexpr int kCount = 50000;
    std::vector<TileComponent*> chain = NewElements(kCount);
    Chain(chain);
    std::vector<int> finished;  // added after the links: runs once the element has passed the wave on
    for (int i : {0, 1, kCount / 2, kCount - 1})
        chain[i]->OnEnableHighlight.Add([&finished, i](const void*, const engine::EventArgs&) { finished.push_back(i); });

    chain[0]->EnableHighlightComponent(this, {});
    for (TileComponent* e : chain) ASSERT_TRUE(e->IsHighlighted());
    EXPECT_THAT(finished, ElementsAre(kCount - 1, kCount / 2, 1, 0));  // the far end first, as the recursion would

    chain[kCount / 2]->DisableHighlightComponent(this, {});
    for (TileComponent* e : chain) ASSERT_FALSE(e->IsHighlighted());

    chain[kCount - 1]->GiveScore(calculator, this, {});
    chain[0]->GiveScore(calculator, this, {});
    EXPECT_EQ(calculator.GetScore(), 5 * kCount);
    engine.RunFor(0.35f);
    for (TileComponent* e : chain) ASSERT_FALSE(e->IsScoreGiven());
}

// The network's own check names a link between two tiles that has no way
// back, and links between kinds; links made as the board makes them pass.
TEST_F(Waves, ValidateNamesOneWayLinksBetweenTilesAndLinksBetweenKinds) {
    using ::testing::HasSubstr;
    using ::testing::IsEmpty;
    const game::board::ElementNetwork& network = game::board::ElementNetwork::Instance();
    const std::vector<TileComponent*> e = NewElements(3);
    TileComponent::Link(*e[0], *e[1], true);
    EXPECT_THAT(network.Validate(), ElementsAre(HasSubstr("does not link back")));
    TileComponent::Link(*e[1], *e[0], true);
    EXPECT_THAT(network.Validate(), IsEmpty());
    e[2]->tileComponentType = game::board::TileComponentType::Forest;
    LinkBothWays(*e[1], *e[2]);
    EXPECT_THAT(network.Validate(), ElementsAre(HasSubstr("another kind"), HasSubstr("another kind")));
}

}  // namespace
