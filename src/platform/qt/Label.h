#pragma once

#include "platform/forms/Label.h"
#include "platform/qt/ControlWidget.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace qtforms {

// The interface's label, painted by itself.
class Label : public ControlWidget<QWidget, forms::Label> {
public:
    explicit Label(QWidget* parent);

    void setCaption(const std::string& caption) override;
    std::string caption() const override { return fromQt(caption_); }
    const QString& captionText() const { return caption_; }
    using QWidget::setFont;
    void setFont(const forms::Font& font) override;
    void setBackground(const forms::Color& color) override;
    void setAlignment(Alignment alignment) override { alignment_ = alignment; }
    void setAutoSize(bool on) override { autoSize_ = on; }
    std::vector<std::string> lines() const override { return fromQt(shownLines()); }
    QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fitToCaption();

    QString caption_;
    QColor color_;
    QColor background_;
    Alignment alignment_ = Alignment::Left;
    bool autoSize_ = false;
};

}  // namespace qtforms
