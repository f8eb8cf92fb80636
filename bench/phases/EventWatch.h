#pragma once

#include <QEvent>
#include <QObject>
#include <functional>

// Calls back once, just after the first event of a given type reaches an object.
class EventWatch : public QObject {
public:
    EventWatch(QObject* watched, QEvent::Type type, std::function<void()> first);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QEvent::Type type_;
    std::function<void()> first_;
};
