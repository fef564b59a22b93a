#include "board/TileComponent.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "board/ScoreCalculator.h"
#include "engine/Engine.h"
#include "engine/Scheduler.h"

namespace game::board {

// The elements one score wave guarded, released together when the guard's
// time is up: every one took its score at the same moment, and a delayed call
// per element would cost more than the wave itself on a large area. Elements
// are held by plain pointer, which costs the wave nothing per element; one
// destroyed before the release empties its own slot.
class ScoreGuardRelease {
public:
    ScoreGuardRelease() = default;
    ScoreGuardRelease(const ScoreGuardRelease&) = delete;
    ScoreGuardRelease& operator=(const ScoreGuardRelease&) = delete;
    ~ScoreGuardRelease() {
        for (TileComponent* element : _elements)
            if (element) element->_scoreGuardRelease = nullptr;
    }

    void Add(TileComponent& element) {
        // Scored again after an early CanGiveScore: the guard runs from now.
        if (element._scoreGuardRelease) element._scoreGuardRelease->Forget(element);
        element._scoreGuardRelease = this;
        element._scoreGuardSlot = _elements.size();
        _elements.push_back(&element);
    }
    void Forget(TileComponent& element) {
        _elements[element._scoreGuardSlot] = nullptr;
        element._scoreGuardRelease = nullptr;
    }
    void Run() {
        for (TileComponent*& element : _elements) {
            if (!element) continue;
            element->_scoreGuardRelease = nullptr;
            element->CanGiveScore();
            element = nullptr;
        }
    }
    bool Empty() const { return _elements.empty(); }

private:
    std::vector<TileComponent*> _elements;
};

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
    // Kept small: a long chain of links holds a step per element.
    std::uint32_t askedBegin;
    std::uint32_t askedNext;
    bool raising;  // its event's raise is still open
};

// The running wave of one signal. Elements are held by plain pointer: a wave
// runs inside one call, and destruction waits for the end of the frame.
struct Wave {
    std::vector<WaveStep> steps;
    std::vector<TileComponent*> asked;
    bool collecting = false;  // a handler of the top step is running
    std::shared_ptr<ScoreGuardRelease> release;  // score waves only
};

Wave* g_runningWaves[3] = {};

// Finished waves keep their lists for the next one: a large area would
// otherwise pay for growing them, page by fresh page, on every wave.
std::vector<std::unique_ptr<Wave>> g_spareWaves;

std::unique_ptr<Wave> TakeSpareWave() {
    if (g_spareWaves.empty()) return std::make_unique<Wave>();
    std::unique_ptr<Wave> wave = std::move(g_spareWaves.back());
    g_spareWaves.pop_back();
    return wave;
}

void ReleaseScoreGuardsLater(std::shared_ptr<ScoreGuardRelease> release) {
    if (!release || release->Empty()) return;
    engine::Engine::Current().Scheduler().Invoke("CanGiveScore", kScoreGuardSeconds,
                                                 [release = std::move(release)] { release->Run(); });
}

}  // namespace

TileComponent::~TileComponent() {
    if (_scoreGuardRelease) _scoreGuardRelease->Forget(*this);
}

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
    std::unique_ptr<Wave> owned = TakeSpareWave();
    Wave& wave = *owned;
    if (signal == Signal::GiveScore) wave.release = std::make_shared<ScoreGuardRelease>();
    struct Scope {
        std::unique_ptr<Wave>& owned;
        Wave*& running;
        Wave* outer;
        Signal signal;
        ~Scope() {
            for (WaveStep& step : owned->steps)
                if (step.raising) step.element->EventOf(signal).EndRaise();
            running = outer;
            // Also when a handler has thrown: a failed wave must not keep its area guarded.
            ReleaseScoreGuardsLater(std::move(owned->release));
            owned->steps.clear();
            owned->asked.clear();
            owned->collecting = false;
            g_spareWaves.push_back(std::move(owned));
        }
    } scope{owned, running, running, signal};
    running = &wave;

    auto enter = [&wave, signal](TileComponent& element) {
        const auto end = static_cast<std::uint32_t>(wave.asked.size());
        wave.steps.push_back(WaveStep{&element, element.EventOf(signal).BeginRaise(), end, end, true});
        if (wave.release) wave.release->Add(element);
    };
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

        if (top.raising) {
            engine::Event<>& event = top.element->EventOf(signal);
            wave.collecting = true;
            const bool called = event.RaiseNext(top.cursor, sender, args);
            wave.collecting = false;
            // Closed right after its last handler, while the event is still
            // in the cache, not when the signal has come back from the area.
            if (!called || top.cursor.next >= top.cursor.count) {
                event.EndRaise();
                top.raising = false;
            }
            if (called) continue;
        }

        TileComponent* done = top.element;
        wave.steps.pop_back();
        if (signal != Signal::GiveScore) done->SetHighlighters(signal == Signal::EnableHighlight);
    }
}

void TileComponent::SetHighlighters(bool on) {
    for (auto& highlighter : ObjectHighlighters) {
        if (!highlighter) continue;
        if (on) highlighter->EnableHighlight();
        else highlighter->DisableHighLight();
    }
}

void TileComponent::Link(TileComponent& from, TileComponent& to, bool withScore) {
    // Listener entries skip an element that is gone.
    from.OnEnableHighlight.Add<&TileComponent::EnableHighlightComponent>(to);
    from.OnDisableHighlight.Add<&TileComponent::DisableHighlightComponent>(to);
    if (withScore) from.OnGiveScore.Add<&TileComponent::GiveScore>(to);
}

}  // namespace game::board
