#pragma once

#include "platform/forms/Picture.h"
#include "platform/qt/ControlWidget.h"

#include <QImage>
#include <QWidget>

namespace qtforms {

// The interface's picture, from the pictures compiled into the program.
class Picture : public ControlWidget<QWidget, forms::Picture> {
public:
    explicit Picture(QWidget* parent);
    void setPicture(const std::string& resource, bool autoSize) override;
    void setImage(const QImage& image, bool autoSize);
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

}  // namespace qtforms
