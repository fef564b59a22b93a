#pragma once
// The heads-up display of the game scene as the scene editor would have laid
// it out on a portrait phone: the display manager's canvas with every element
// it refers to, the fader and the debug overlay.
//
//   top      level, score and the tile counter; replay and vibration buttons
//   middle   the board; tutorial text, "+N" badge, quest-completed badge
//   bottom   the place button's row, under it the queue of upcoming tiles,
//            under that the advertisement banner's strip
//   over it  red and green flashes, replay confirmation, game-end panel,
//            the framework's win and fail panels, the fader on top
//
// On a screen wider than tall the bands become columns, so the board keeps
// most of the short side:
//
//   left     level, score, tile counter, replay and settings; the quest cards
//   middle   the board
//   right    the tutorial text on top; the place button, the queue under it
//   bottom   the advertisement banner's strip, the whole width
//
// Every band's size lives here, in canvas reference units (a 1080 x 1920
// portrait screen, turned on its side for landscape, see Canvas), so widgets
// of any screen find their place and the camera knows which part of the
// screen shows the board.
#include <optional>
#include <vector>

#include "engine/Canvas.h"
#include "engine/UiElement.h"
#include "board/UIManager.h"

namespace content {

namespace hud {

inline constexpr float kTopBarHeight = 260;
inline constexpr float kBannerHeight = 150;  // the advertisement strip along the bottom edge (the network draws 150 high)
inline constexpr float kQueueHeight = 300;  // the queue of upcoming tiles, on the banner
inline constexpr float kQueueMargin = 40;   // from the left edge to the tile in hand
inline constexpr float kPlaceRowHeight = 230;  // the place button's row, on the queue
inline constexpr engine::Vec2 kPlaceButtonSize{420, 170};
inline constexpr float kBoardMargin = 16;  // between the framed board and the bands or cards around it
// Landscape: the columns beside the board, and the height of the left
// column's block of level, score and counter.
inline constexpr float kLeftColumnWidth = 560;
inline constexpr float kRightColumnWidth = 560;
inline constexpr float kSideTopHeight = 430;

// The bands of a screen in pixels (origin bottom-left), from the screen's size.
struct ScreenBands {
    float scale = 1;  // pixels per reference unit
    bool landscape = false;  // the bands are the columns described above
    engine::UiRect topBar;  // in landscape, the left column's block at the top
    engine::UiRect board;  // what is left for the board: the camera frames it here
    engine::UiRect placeRow;  // in landscape, the right column's part above the queue
    engine::UiRect queue;
    engine::UiRect banner;
};
ScreenBands BandsFor(int widthPixels, int heightPixels);

// The parts of the board's band the camera may frame the board in, pixels:
// all of it, or with quest cards up (their rectangle), the part beside them
// and the part below them, so no card covers a cell the framing shows; all
// of it below a tutorial hint while one shows.
std::vector<engine::UiRect> BoardAreas(int widthPixels, int heightPixels,
                                       const std::optional<engine::UiRect>& questCards,
                                       const std::optional<engine::UiRect>& hint = std::nullopt);

}  // namespace hud

// Builds the canvas on the display manager's object and sets every scene
// reference of the manager. Call it while the scene is being constructed, so
// the fader is awake when the manager is first looked up.
void LayoutHud(game::UIManager& ui);

}  // namespace content
