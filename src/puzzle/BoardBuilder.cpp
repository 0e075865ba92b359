/*
 * Assembles the board's object tree under a holder and wires it to a BarRegion. Frame, background
 * and gate come first, then the components that use them, and activation comes last, because that
 * is what wakes the board and starts its own loading. Sizes are in units of the 690-wide frame;
 * fitting them to the real holder is left to BarRegion.
 */
#include "puzzle/BoardBuilder.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "localisation/ColorsPreset.h"
#include "puzzle/BarLook.h"
#include "puzzle/BarRegion.h"
#include "puzzle/BoardKeyboard.h"
#include "puzzle/BoardLook.h"

using engine::Image;
using engine::SceneObject;
using engine::Vec2;

namespace {

// The given border is used only when the sprite brings none of its own. A picture that fails to
// load comes back null, which AddImage turns into a plain coloured shape.
std::shared_ptr<engine::Sprite> Sliced(const char* path, engine::SpriteBorder border) {
    auto sprite = engine::Sprite::Load(path);
    if (sprite && !sprite->border().Any()) sprite->SetBorder(border);
    return sprite;
}

Image* AddImage(SceneObject& object, std::shared_ptr<engine::Sprite> sprite, Image::Type type,
                engine::Color fallback) {
    Image* image = object.AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->type = type;
    // Decoration must not catch the pointer, or it would block drags meant for the bars.
    image->raycastTarget = false;
    if (!image->sprite) image->color = fallback;  // no picture: a plain shape in its place
    return image;
}

}  // namespace

BarRegion* BoardBuilder::BuildBoard(SceneObject* holder, const Options& options) {
    if (!holder) {
        engine::Log::Info("BuildBoard needs a holder");
        return nullptr;
    }
    const float half = static_cast<float>(BarRegion::BOARD_UNITS) * 0.5f;

    SceneObject* frameRoot = SceneObject::Create("BoardFrame", holder);
    frameRoot->Rect().Place({0.5f, 0.5f}, {FRAME_SIZE, FRAME_SIZE});
    // The red bar leaves through the gate and vanishes just past the frame.
    frameRoot->AddComponent<engine::RectMask>()->padding = -24.0f;

    SceneObject* frame = SceneObject::Create("Frame", frameRoot);
    frame->Rect().Stretch(0, -8, 0, 0);  // the sprite's shadow hangs 8 px below the frame
    AddImage(*frame, Sliced("Sprites/Board/board_frame", {48, 56, 48, 48}), Image::Type::Sliced,
             *engine::Color::FromHex("#0B1A27"));

    // Inactive until wired, so the board wakes with its set-up in place.
    SceneObject* boardObject = SceneObject::Create("Board", frameRoot);
    boardObject->SetActive(false);
    // Centre anchor, lower-left pivot and an offset of -290 put cell (0, 0) 55 units inside the
    // 690 frame on both axes.
    boardObject->Rect().Place({0.5f, 0.5f}, {half * 2, half * 2}, {-half, -half}, {0, 0});

    SceneObject* background = SceneObject::Create("BoardBackground", boardObject);
    background->Rect().Place({0, 0}, {half * 2, half * 2}, {0, 0}, {0, 0});

    SceneObject* gate = SceneObject::Create("ExitGate", boardObject);
    // Height and y are placeholders; LoadLevel sets both from the red bar.
    gate->Rect().Place({0, 0}, {GATE_WIDTH, 192}, {BarRegion::EXIT_GATE_X, half});
    // The opening: its x 12..24 lies on the frame's 12 px strip (local 623..635).
    SceneObject* gap = SceneObject::Create("Gap", gate);
    // Stretched from the gate's bottom to its top, so the opening follows whatever height
    // LoadLevel gives the gate.
    gap->Rect().SetAnchors({0.5f, 0}, {0.5f, 1});
    gap->Rect().SetPivot({0, 0.5f});
    gap->Rect().SetSizeDelta({48, 0});
    // 345 + 290 - 24 - 575 = 36 from the gate's centre, which puts the left edge at 611 in board
    // units.
    gap->Rect().SetAnchoredPosition({FRAME_SIZE * 0.5f + half - 24 - BarRegion::EXIT_GATE_X, 0});
    AddImage(*gap, Sliced("Sprites/Board/board_gate", {0, 48, 0, 48}), Image::Type::Sliced,
             *engine::Color::FromHex("#0B1A27"));
    SceneObject* chevrons = SceneObject::Create("Chevrons", gate);
    // Centred in the opening between the last column (580) and the frame strip (623).
    chevrons->Rect().Place({0.5f, 0.5f}, {52, 26}, {601.5f - BarRegion::EXIT_GATE_X, 0});
    AddImage(*chevrons, engine::Sprite::Load("Sprites/Board/gate_chevrons"), Image::Type::Simple,
             engine::Color::White())
        ->color = MultiLanguage::ColorsPreset::GetColorByNameShade(MultiLanguage::ColorName::Yellow,
                                                                   MultiLanguage::ColorShade::Light);

    BarRegion* board = boardObject->AddComponent<BarRegion>();
    board->barPrefab = BarLook::MakeTemplate(BarLook::Kind::Board, false);
    board->redBarPrefab = BarLook::MakeTemplate(BarLook::Kind::Board, true);
    board->moveText = options.moveText;
    board->bestMoveText = options.bestMoveText;
    board->boardBackground = background;
    board->exitGate = gate;
    // Must be set before activation: the board fits itself in Awake, and without a holder Fit
    // returns before setting Scale.
    board->_parentTransform = holder;
    boardObject->AddComponent<BoardLook>();
    // Added after BarRegion, which BoardKeyboard looks up on this same object when it wakes.
    if (options.keyboard) boardObject->AddComponent<BoardKeyboard>();
    boardObject->SetActive(true);
    return board;
}
