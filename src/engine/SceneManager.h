#pragma once
// Scenes registered by name and loaded by name. Loading replaces the active
// scene at the end of the frame; a background load reports progress up to 0.9
// and waits there while its activation is held. Objects moved to the
// persistent scene survive every load.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"

namespace engine {

class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float _progress = 0;
    bool _done = false;
    std::string _scene;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static constexpr float kLoadStepPerFrame = 0.3f;  // how far a background load gets each frame

    SceneManager();
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const { return _builders.count(name) > 0; }

    // False (and an error logged) for an unknown name.
    bool LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    Scene* ActiveScene() const { return _active.get(); }
    Scene& PersistentScene() { return *_persistent; }
    std::vector<Scene*> LoadedScenes() const;
    void DontDestroyOnLoad(GameObject& object);

    // Frame loop: advances background loads and switches scenes.
    void EndOfFrame();
    void UnloadAll();

private:
    void Activate(const std::string& name);

    std::map<std::string, Builder> _builders;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    std::string _pendingLoad;
    std::vector<std::shared_ptr<AsyncOperation>> _loads;
};

}  // namespace engine
