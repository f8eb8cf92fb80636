#pragma once

#include "platform/dom/ControlElement.h"
#include "platform/forms/Picture.h"

namespace domforms {

// The interface's picture: an image of the site's pictures at its natural size.
class Picture : public ControlElement<forms::Picture> {
public:
    Picture(FormElement& form, val parent);
    void setPicture(const std::string& resource, bool autoSize) override;

private:
    val image_;
};

}  // namespace domforms
