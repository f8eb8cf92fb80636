#pragma once

#include <QWidget>

namespace qtforms {

// A frame that holds other controls, flat, without a caption.
class GroupBox : public QWidget {
public:
    GroupBox(QWidget* parent, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

}  // namespace qtforms
