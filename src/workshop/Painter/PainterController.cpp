/*
 * Runs a small paint board: buttons choose pen, eraser, size and file, and pointer events draw.
 * The pointer handlers just record a position; Update feeds it to the DrawingBoard once a frame
 * and uploads the picture when it has changed. The board exists between Initialize and
 * Uninitialize, which enabling and disabling the component call, so the code that uses it checks
 * for null. New and Load check their input before they replace the current board.
 */
#include "workshop/Painter/PainterController.h"

#include "core/Utils/Storage/LocalFileStorage.h"
#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/io/Files.h"
#include "engine/scene/GameObject.h"

#include <charconv>
#include <cmath>

VRELLIN_COMPONENT(PainterController) {
    VRELLIN_FIELD(content);
    VRELLIN_FIELD(background);
    VRELLIN_FIELD(rawImage);
    VRELLIN_FIELD(clearButton);
    VRELLIN_FIELD(eraser0Button);
    VRELLIN_FIELD(eraser1Button);
    VRELLIN_FIELD(pen0Button);
    VRELLIN_FIELD(pen1Button);
    VRELLIN_FIELD(saveButton);
    VRELLIN_FIELD(loadButton);
    VRELLIN_FIELD(newButton);
    VRELLIN_FIELD(colorGroup);
    VRELLIN_FIELD(fileNameInput);
    VRELLIN_FIELD(widthInput);
    VRELLIN_FIELD(heightInput);
    VRELLIN_FIELD(defaultColor);
    VRELLIN_FIELD(lineWidth0);
    VRELLIN_FIELD(lineWidth1);
    VRELLIN_METHOD(OnClearClicked);
    VRELLIN_METHOD(OnSaveClicked);
    VRELLIN_METHOD(OnLoadClicked);
    VRELLIN_METHOD(OnNewClicked);
}

namespace {

// Fully transparent. The board overwrites pixels instead of blending, so painting with this colour
// removes what was there.
constexpr engine::Color Eraser{0, 0, 0, 0};

// The whole text must be a number: "400" gives 400, while "400px", " 400", an empty text or a
// value too large for an int gives none. "-5" does parse and is turned down later by AcceptsSide.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

std::filesystem::path PainterController::FolderPath() {
    return LocalFileStorage::PersistentDataPath() / "Paintings";
}

std::optional<std::filesystem::path> PainterController::FilePath(const std::string& name) {
    // The name becomes part of one file name, so separators of either kind are refused, as is a
    // null character, which would cut the path short. "cat" becomes "note-cat.png".
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos ||
        name.find('\0') != std::string::npos)
        return std::nullopt;
    return FolderPath() / ("note-" + name + ".png");
}

// A NaN fails both comparisons and is refused too.
bool PainterController::AcceptsSide(float side) {
    return side >= 1 && side <= static_cast<float>(engine::ImageLimits{}.maxSide);
}

void PainterController::ChangePainter(engine::Color color, float width) {
    if (board)
        board->SetPen(color, width);
}

// Does not check the size itself; callers pass sides that AcceptsSide would take. Fractions are
// cut off, so 400.7 gives 400 columns.
void PainterController::Initialize(float width, float height) {
    const int columns = static_cast<int>(width), rows = static_cast<int>(height);
    board = std::make_unique<DrawingBoard>(columns, rows);
    // Dropping the texture and marking the picture dirty makes the next Update show the new board
    // even before a stroke.
    shown.reset();
    dirty = true;
    ChangePainter(defaultColor, lineWidth0);
    penColorSave = defaultColor;
    lineWidthSave = lineWidth0;
    // Sized from the whole columns and rows, so one local unit is one picture pixel, which
    // boardPoint relies on.
    for (auto* rect : {content.Get(), background.Get()})
        if (rect)
            rect->SetSize({static_cast<float>(columns), static_cast<float>(rows)});
}

// Takes the texture off the widget as well, so the old picture is not left on screen.
void PainterController::Uninitialize() {
    board.reset();
    shown.reset();
    if (rawImage)
        rawImage->SetTexture(nullptr);
}

bool PainterController::New(float width, float height) {
    // Checked before the old board is dropped, so refused sizes leave the drawing alone.
    if (!AcceptsSide(width) || !AcceptsSide(height))
        return false;
    Uninitialize();
    Initialize(width, height);
    return true;
}

bool PainterController::Save() {
    const auto path = FilePath(fileName);
    if (!path || !board)
        return false;
    engine::Log::Info("SAVE: {}", path->string());
    // Failures to encode or write arrive as exceptions; they are logged and become a plain false.
    try {
        engine::SaveImageFile(board->Picture(), *path);
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error("[PainterController] {}: {}", path->string(), error.what());
        return false;
    }
}

bool PainterController::Load(const std::string& name) {
    const auto path = FilePath(name);
    if (!path)
        return false;
    engine::Log::Info("LOAD: {}", path->string());
    // Read into a local, so the current board survives a missing or broken file.
    engine::Bitmap picture;
    try {
        picture = engine::LoadImageFile(*path);
    } catch (const std::exception& error) {
        engine::Log::Error("[PainterController] {}: {}", path->string(), error.what());
        return false;
    }
    if (!AcceptsSide(static_cast<float>(picture.width)) || !AcceptsSide(static_cast<float>(picture.height)))
        return false;
    Uninitialize();
    // Initialize also puts the pen back to its defaults and fits the rectangles to the loaded
    // size; Replace then fills in the pixels.
    Initialize(static_cast<float>(picture.width), static_cast<float>(picture.height));
    board->Replace(std::move(picture));
    // Taken over only once the load has succeeded, so a failed load does not change where Save
    // writes.
    fileName = name;
    return true;
}

void PainterController::OnClearClicked() {
    if (board)
        board->Clear(Eraser);
    dirty = true;
}

void PainterController::OnEraserClicked(int which) {
    // The width is remembered so that a colour picked afterwards is drawn at the same thickness.
    lineWidthSave = which == 0 ? lineWidth0 : lineWidth1;
    ChangePainter(Eraser, lineWidthSave);
}

void PainterController::OnPenClicked(int which) {
    lineWidthSave = which == 0 ? lineWidth0 : lineWidth1;
    ChangePainter(penColorSave, lineWidthSave);
}

void PainterController::OnColorClicked(engine::Color color) {
    ChangePainter(color, lineWidthSave);
}

void PainterController::OnSaveClicked() {
    const std::string typed = fileNameInput ? fileNameInput->Text() : "";
    if (typed.empty())
        return;
    // Save reads the member, so the typed name goes in first and the old one comes back if the
    // save fails.
    const std::string previous = fileName;
    fileName = typed;
    if (Save())
        engine::Log::Info("SAVED.");
    else
        fileName = previous;
}

void PainterController::OnLoadClicked() {
    const std::string typed = fileNameInput ? fileNameInput->Text() : "";
    if (!typed.empty() && Load(typed))
        engine::Log::Info("LOADED.");
}

void PainterController::OnNewClicked() {
    const auto width = WholeNumber(widthInput ? widthInput->Text() : "");
    const auto height = WholeNumber(heightInput ? heightInput->Text() : "");
    if (width && height && New(static_cast<float>(*width), static_cast<float>(*height)))
        engine::Log::Info("NEWED.");
}

// Moves the origin from the pivot to the lower-left corner. For a centred 400x600 rectangle the
// minimum is (-200, -300), so the local point (0, 0) becomes (200, 300). Without a content
// rectangle the component's own is used.
glm::vec2 PainterController::boardPoint(glm::vec2 world) const {
    const auto& rect = content ? *content : static_cast<engine::RectTransform&>(GetTransform());
    return rect.InverseTransformPoint(world) - rect.LocalRect().min;
}

void PainterController::OnPointerDown(engine::PointerEventData& event) {
    isPointerDown = true;
    pointer = boardPoint(event.position);
}

void PainterController::OnDrag(engine::PointerEventData& event) {
    // A drag counts only after a press on this component.
    if (isPointerDown)
        pointer = boardPoint(event.position);
}

// The last position stays until Update ends the stroke.
void PainterController::OnPointerUp(engine::PointerEventData&) {
    isPointerDown = false;
}

void PainterController::Update() {
    if (!board)
        return;
    if (isPointerDown && pointer) {
        // Combined with the old value, so a still pointer, whose point is refused, does not cancel
        // a redraw already due.
        dirty |= board->AddPoint(*pointer);
    } else if (!board->StrokePoints().empty()) {
        // Runs in the first update after the release; the emptied points keep it from running
        // again.
        board->EndStroke();
        pointer.reset();
    }
    if (dirty)
        present();
}

// Needs a board; Update has checked for one.
void PainterController::present() {
    dirty = false;
    if (!rawImage)
        return;
    const auto& picture = board->Picture();
    // A texture of the same size is refilled in place; a new one is made for the first showing or
    // another size.
    if (!shown || shown->Size() != glm::ivec2{picture.width, picture.height})
        shown = engine::Texture::FromImage(picture);
    else
        shown->Upload({0, 0}, {picture.width, picture.height}, picture.pixels.data());
    rawImage->SetTexture(shown);
}

void PainterController::Start() {
    // Buttons the scene leaves unset are skipped.
    const auto wire = [this](engine::Button* button, auto handler) {
        if (button)
            button->onClick.Listen(handler, this).Keep();
    };
    wire(clearButton.Get(), [this] { OnClearClicked(); });
    wire(eraser0Button.Get(), [this] { OnEraserClicked(0); });
    wire(eraser1Button.Get(), [this] { OnEraserClicked(1); });
    wire(pen0Button.Get(), [this] { OnPenClicked(0); });
    wire(pen1Button.Get(), [this] { OnPenClicked(1); });
    wire(saveButton.Get(), [this] { OnSaveClicked(); });
    wire(loadButton.Get(), [this] { OnLoadClicked(); });
    wire(newButton.Get(), [this] { OnNewClicked(); });
    if (!colorGroup)
        return;
    for (auto* swatch : colorGroup->GetComponentsInChildren<engine::Button>()) {
        auto* image = swatch->GetComponent<engine::Image>();
        // The colour is copied now, so a later change to the swatch's image does not alter what it
        // picks. A button without an image picks the default colour.
        const engine::Color color = image ? image->color : defaultColor;
        wire(swatch, [this, color] { OnColorClicked(color); });
    }
}

// Each enabling starts with a blank 400x600 board, since disabling drops the old one and whatever
// was not saved.
void PainterController::OnEnable() {
    Initialize(400, 600);
}

void PainterController::OnDisable() {
    Uninitialize();
}
