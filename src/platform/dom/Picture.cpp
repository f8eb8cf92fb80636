#include "platform/dom/Picture.h"

namespace domforms {

Picture::Picture(FormElement& form, val parent) : ControlElement(form, parent, "div"), image_(createElement("img", element_))
{
    setStyle(element_, "overflow", "hidden");
    setStyles(image_, {
        {"position", "absolute"},
        {"left", "0"},
        {"top", "0"},
    });
    image_.set("draggable", false);
    image_.set("alt", std::string());
}

void Picture::setPicture(const std::string& resource, bool autoSize)
{
    if (autoSize)
        Listener::listen(image_, "load", [this](val) {
            const forms::Rect box = bounds();
            setBounds({box.left, box.top, image_["naturalWidth"].as<int>(), image_["naturalHeight"].as<int>()});
        });
    image_.set("src", fileUrl("pictures/" + resource + ".bmp"));
}

}  // namespace domforms
