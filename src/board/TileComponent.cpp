#include "board/TileComponent.h"

#include <vector>

#include "board/ScoreCalculator.h"
#include "engine/Engine.h"
#include "engine/Scheduler.h"

namespace game::board {
namespace {

constexpr int kElementScore = 5;
// Outlasts a placement, so its later wave starts (and an offered tile's
// second pass) find the area already counted.
constexpr float kScoreGuardSeconds = 0.3f;

// One element that has taken the signal and is passing it on: the handlers
// of its event still to call, and the elements its current handler asked to
// take the signal next (a range of Wave::asked).
struct WaveStep {
    TileComponent* element;
    engine::Event<>::RaiseCursor cursor;
    size_t askedBegin;
    size_t askedNext;
};

// The running wave of one signal. Elements are held by plain pointer: a wave
// runs inside one call, and destruction waits for the end of the frame.
struct Wave {
    std::vector<WaveStep> steps;
    std::vector<TileComponent*> asked;
    bool collecting = false;  // a handler of the top step is running
    std::vector<engine::Ref<TileComponent>> scored;
};

Wave* g_runningWaves[3] = {};

// Every element of a score wave took its score at the same moment, so one
// delayed call releases them all: a call per element would cost more than
// the wave itself on a large area.
void ReleaseScoreGuardsLater(std::vector<engine::Ref<TileComponent>> scored) {
    if (scored.empty()) return;
    engine::Engine::Current().Scheduler().Invoke("CanGiveScore", kScoreGuardSeconds, [scored = std::move(scored)] {
        for (const auto& element : scored)
            if (element) element->CanGiveScore();
    });
}

}  // namespace

void TileComponent::EnableHighlightComponent(const void* sender, const engine::EventArgs& args) {
    Send(Signal::EnableHighlight, sender, args);
}

void TileComponent::DisableHighlightComponent(const void* sender, const engine::EventArgs& args) {
    Send(Signal::DisableHighlight, sender, args);
}

void TileComponent::GiveScore(const void* sender, const engine::EventArgs& args) { Send(Signal::GiveScore, sender, args); }

void TileComponent::CanGiveScore() { _scoreGiven = false; }

engine::Event<>& TileComponent::EventOf(Signal signal) {
    switch (signal) {
        case Signal::EnableHighlight: return OnEnableHighlight;
        case Signal::DisableHighlight: return OnDisableHighlight;
        case Signal::GiveScore: break;
    }
    return OnGiveScore;
}

bool TileComponent::Take(Signal signal) {
    switch (signal) {
        case Signal::EnableHighlight:
            if (_isHighlighted) return false;
            _isHighlighted = true;
            return true;
        case Signal::DisableHighlight:
            if (!_isHighlighted) return false;
            _isHighlighted = false;
            return true;
        case Signal::GiveScore:
            if (_scoreGiven) return false;
            _scoreGiven = true;
            ScoreCalculator::AddScore(kElementScore);
            return true;
    }
    return false;
}

// Equivalent to each element raising its event and every link handler
// calling the next element straight away, but an area of any size runs in a
// loop: a link handler that runs inside the wave only notes its element, and
// the wave takes it in before calling the next handler, as the recursion would.
void TileComponent::Send(Signal signal, const void* sender, const engine::EventArgs& args) {
    Wave*& running = g_runningWaves[static_cast<int>(signal)];
    if (running && running->collecting) {
        running->asked.push_back(this);
        return;
    }
    if (!Take(signal)) return;

    // A wave started from a highlighter or a delayed call inside another one
    // runs on its own and hands the signal back when done.
    Wave wave;
    struct Scope {
        Wave& wave;
        Wave*& running;
        Wave* outer;
        Signal signal;
        ~Scope() {
            for (WaveStep& step : wave.steps) step.element->EventOf(signal).EndRaise();
            running = outer;
        }
    } scope{wave, running, running, signal};
    running = &wave;

    auto enter = [&wave, signal](TileComponent& element) {
        const size_t end = wave.asked.size();
        wave.steps.push_back(WaveStep{&element, element.EventOf(signal).BeginRaise(), end, end});
        if (signal == Signal::GiveScore) wave.scored.emplace_back(&element);
    };
    try {
        enter(*this);
        while (!wave.steps.empty()) {
            WaveStep& top = wave.steps.back();
            if (top.askedNext < wave.asked.size()) {
                TileComponent* next = wave.asked[top.askedNext++];
                if (next->Take(signal)) enter(*next);
                continue;
            }
            wave.asked.resize(top.askedBegin);
            top.askedNext = top.askedBegin;

            wave.collecting = true;
            const bool called = top.element->EventOf(signal).RaiseNext(top.cursor, sender, args);
            wave.collecting = false;
            if (called) continue;

            TileComponent* done = top.element;
            done->EventOf(signal).EndRaise();
            wave.steps.pop_back();
            if (signal != Signal::GiveScore) done->SetHighlighters(signal == Signal::EnableHighlight);
        }
    } catch (...) {
        ReleaseScoreGuardsLater(std::move(wave.scored));  // a failed wave must not keep its area guarded
        throw;
    }
    ReleaseScoreGuardsLater(std::move(wave.scored));
}

void TileComponent::SetHighlighters(bool on) {
    for (auto& highlighter : ObjectHighlighters) {
        if (!highlighter) continue;
        if (on) highlighter->EnableHighlight();
        else highlighter->DisableHighLight();
    }
}

void TileComponent::Link(TileComponent& from, TileComponent& to, bool withScore) {
    // A weak reference: a handler must not call an element that is gone.
    engine::Ref<TileComponent> target(&to);
    from.OnEnableHighlight.Add([target](const void* s, const engine::EventArgs& e) {
        if (target) target->EnableHighlightComponent(s, e);
    });
    from.OnDisableHighlight.Add([target](const void* s, const engine::EventArgs& e) {
        if (target) target->DisableHighlightComponent(s, e);
    });
    if (withScore)
        from.OnGiveScore.Add([target](const void* s, const engine::EventArgs& e) {
            if (target) target->GiveScore(s, e);
        });
}

}  // namespace game::board
