#pragma once

#include "engine/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/ScrollRect.h"

#include <functional>
#include <map>
#include <vector>

namespace engine {

/// A long list on a scroll view that makes rows only for the indexes in view, as copies of a template, and asks
/// for each row's content whenever a row comes into view for an index. Rows that scroll out are kept for reuse.
class RecyclingList : public Component {
public:
    /// Copied for each row made; usually an inactive child of the content.
    Handle<GameObject> rowTemplate;
    /// Rows left to right rather than top to bottom.
    bool horizontal = false;
    float spacing = 0;

    /// Fills `row` with the content of `index`.
    using FillRow = std::function<void(int index, GameObject& row)>;

    /// Shows `count` rows of `rowTemplate` from the start of the list, each filled by `fill`.
    void Generate(GameObject& rowTemplate, int count, FillRow fill);
    void Generate(int count, FillRow fill);
    /// Keeps the rows in view, and fills them all again.
    void SetCount(int count);
    void Refresh();
    int Count() const { return count; }
    /// Puts row `index` at the start of the view, as far as the list's end allows.
    void ScrollTo(int index);

    /// The row showing `index`, or null when it is out of view.
    GameObject* RowAt(int index) const;
    /// Every row made so far, shown or kept for reuse.
    std::size_t RowsMade() const { return shown.size() + spare.size(); }

    void LateUpdate() override;

private:
    ScrollRect& scroll() const;
    float pitch() const;
    void sizeContent();
    /// Makes, reuses and fills rows for the indexes now in view; with `refill`, fills the ones kept as well.
    void reconcile(bool refill);
    void place(GameObject& row, int index) const;

    int count = 0;
    FillRow fill;
    std::map<int, Handle<GameObject>> shown;
    std::vector<Handle<GameObject>> spare;
    Subscription scrolled;
};

} // namespace engine
