#pragma once
// An object the pool hands out and takes back: Pool() when handed out,
// Drop() when returned (it hides itself there, at once or after an effect).
namespace brenvo_core {

class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void Pool() = 0;
    virtual void Drop() = 0;
};

}  // namespace brenvo_core
