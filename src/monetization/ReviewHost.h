#pragma once
// What the store review asks of the game that owns the save record. The
// game manager sits floors above monetization: it implements this and tells
// PublisherEvents how to find itself (PublisherEvents::SetReviewHostLookup).
namespace engine {
class Scene;
}

namespace brenvo_core {

class ReviewHost {
public:
    // The save record's flag: the review has been offered for this save.
    virtual bool RatingPopupShown() = 0;
    virtual void MarkRatingPopupShown() = 0;
    // Where the reviewer object is created.
    virtual engine::Scene& ReviewScene() = 0;
    // Writes the save record; false when it could not be written.
    virtual bool SaveGame() = 0;

protected:
    ~ReviewHost() = default;
};

}  // namespace brenvo_core
