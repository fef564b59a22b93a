#pragma once
// Something that carries a framework tag (a string naming what it is).
#include <string>

namespace brenvo_core {

class ITaggable {
public:
    virtual ~ITaggable() = default;
    virtual const std::string& BrenvoTag() const = 0;
    virtual void SetBrenvoTag(std::string tag) = 0;
};

}  // namespace brenvo_core
