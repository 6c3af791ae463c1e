#pragma once

namespace tb {

// What an element would like to be given by a layout group, per axis. A negative
// value has no say. When several components of one object answer, the highest
// priority that answers wins, and among equals the largest value (see LayoutUtility).
class ILayoutElement {
public:
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }

protected:
    ~ILayoutElement() = default;
};

}  // namespace tb
