/*
 * Keeps one replaceable active scene beside a persistent one, and builds a scene by running the
 * builder stored under its name. While a scene is active, a load is only noted; EndOfFrame picks
 * at most one noted load and hands it to Activate, which empties the old scene before building the
 * new one. DontDestroyOnLoad carries an object's whole tree across that switch.
 */
#include "engine/SceneManager.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

SceneManager::SceneManager() : _persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {}
SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(const std::string& name, Builder builder) { _builders[name] = std::move(builder); }

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("scene '" + name + "' is not registered");
        return false;
    }
    if (!_active) {  // nothing to replace: the first scene loads at once
        Activate(name);
        return true;
    }
    // A second request before the next EndOfFrame overwrites the first, so the last name asked for
    // wins.
    _pendingLoad = name;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->_scene = name;
    if (!IsRegistered(name)) {
        Log::Error("scene '" + name + "' is not registered");
        op->_done = true;
        return op;
    }
    _loads.push_back(op);
    return op;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    if (_active) out.push_back(_active.get());
    out.push_back(_persistent.get());
    return out;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->transform().Parent()) root = &root->transform().Parent()->gameObject();
    if (&root->scene() != _persistent.get()) root->scene().MoveObjectTo(*root, *_persistent);
}

void SceneManager::Activate(const std::string& name) {
    if (_active) {
        _active->DestroyAll();
        _active.reset();
    }
    _active = std::make_unique<Scene>(name);
    _active->BeginConstruction();
    _builders[name](*_active);
    _active->EndConstruction();
}

void SceneManager::EndOfFrame() {
    // Taken out before Activate runs, so a LoadScene made by a builder stays noted for the next
    // call.
    std::string toActivate = _pendingLoad;
    _pendingLoad.clear();
    for (auto& op : _loads) {
        if (op->_done) continue;
        // Progress goes 0.3, 0.6, 0.9, so an unheld load can activate on the third call; one that
        // loses to another load keeps waiting at 0.9.
        op->_progress = std::min(0.9f, op->_progress + kLoadStepPerFrame);
        if (op->_progress >= 0.9f && op->allowSceneActivation && toActivate.empty()) {
            toActivate = op->_scene;
            op->_progress = 1.0f;
            op->_done = true;
        }
    }
    std::erase_if(_loads, [](const auto& op) { return op->_done; });
    if (!toActivate.empty()) Activate(toActivate);
}

void SceneManager::UnloadAll() {
    _loads.clear();
    _pendingLoad.clear();
    if (_active) {
        _active->DestroyAll();
        _active.reset();
    }
    if (_persistent) _persistent->DestroyAll();
}

}  // namespace engine
