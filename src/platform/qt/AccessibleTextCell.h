#pragma once

#include "platform/qt/ReadOnlyText.h"

#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

namespace qtforms {

// One text that a window draws on its surface, as a static text child of the
// window's interface. It reads the window's cell of its index each time.
class AccessibleTextCell : public QAccessibleInterface, public ReadOnlyText {
public:
    AccessibleTextCell(QWidget* window, int index);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

protected:
    QString readText() const override;
    QRect readRect() const override { return rect(); }

private:
    QPointer<QWidget> window_;
    int index_;
};

}  // namespace qtforms
