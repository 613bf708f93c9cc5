#pragma once

#include "workshop/Painter/DrawingBoard.h"

#include "engine/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/PointerEvents.h"
#include "engine/widgets/RectTransform.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

/// A small drawing board: strokes of a pen or an eraser on a picture of a chosen size, kept as PNG files named by the
/// player in "Paintings" of the player's folder. Complete on its own; a scene places it.
class PainterController : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IDragHandler,
                          public engine::IPointerUpHandler {
public:
    static constexpr const char* FOLDER_PATTERN = "{0}/Paintings";
    static constexpr const char* FILE_PATTERN = "{0}/Paintings/note-{1}.png";

    engine::Handle<engine::RectTransform> content;
    engine::Handle<engine::RectTransform> background;
    engine::Handle<engine::RawImage> rawImage;
    engine::Handle<engine::Button> clearButton;
    engine::Handle<engine::Button> eraser0Button;
    engine::Handle<engine::Button> eraser1Button;
    engine::Handle<engine::Button> pen0Button;
    engine::Handle<engine::Button> pen1Button;
    engine::Handle<engine::Button> saveButton;
    engine::Handle<engine::Button> loadButton;
    engine::Handle<engine::Button> newButton;
    /// Each child is a button whose image's colour is the colour it picks.
    engine::Handle<engine::GameObject> colorGroup;
    engine::Handle<engine::InputField> fileNameInput;
    engine::Handle<engine::InputField> widthInput;
    engine::Handle<engine::InputField> heightInput;

    engine::Color defaultColor{1, 0, 0, 1};
    float lineWidth0 = 19;
    float lineWidth1 = 32;

    /// A new picture of that size, the pen red and thin.
    void Initialize(float width, float height);
    void Uninitialize();
    /// False, and nothing changes, for a side below 1 or above the largest picture.
    bool New(float width, float height);
    /// Writes the picture to the file of `fileName`; false when the name is refused or the file cannot be written.
    bool Save();
    /// Reads the file of `name` into a picture of its size; false, and the picture is kept, when it cannot.
    bool Load(const std::string& name);
    void ChangePainter(engine::Color color, float width);

    /// The folder, or the file of a name, in the player's folder; none for a name that is empty, holds a path
    /// separator or steps out of the folder.
    static std::filesystem::path FolderPath();
    static std::optional<std::filesystem::path> FilePath(const std::string& name);
    /// A picture side the board accepts.
    static bool AcceptsSide(float side);

    const DrawingBoard* Board() const { return board.get(); }
    const std::string& FileName() const { return fileName; }
    engine::Color PenColorSave() const { return penColorSave; }
    float LineWidthSave() const { return lineWidthSave; }

    void OnClearClicked();
    void OnEraserClicked(int which);
    void OnPenClicked(int which);
    void OnColorClicked(engine::Color color);
    void OnSaveClicked();
    void OnLoadClicked();
    void OnNewClicked();

    void OnPointerDown(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// The pointer's point on the picture, from its lower-left corner.
    glm::vec2 boardPoint(glm::vec2 world) const;
    void present();

    std::unique_ptr<DrawingBoard> board;
    std::shared_ptr<engine::Texture> shown;
    bool dirty = false;
    engine::Color penColorSave{0, 0, 0, 0};
    float lineWidthSave = 19;
    bool isPointerDown = false;
    std::optional<glm::vec2> pointer;
    std::string fileName;
};
