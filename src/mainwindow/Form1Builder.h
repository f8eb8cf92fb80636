#pragma once

#include "mainwindow/Form1Controls.h"

#include <QHash>
#include <QString>

class QWidget;

// Builds the simulation window's controls from its layout table onto a client
// surface: boxes, fonts, captions, lists, hints, cursors and the tab order. A
// row that names something the table does not have is a fault in the table, and
// throws std::logic_error naming the row, before any control is used.
class Form1Builder {
public:
    // Fills `named` and returns every control by name, "Form1" being the client.
    static QHash<QString, QWidget*> build(QWidget* client, Form1Controls& named);

private:
    static QWidget* createControl(const QString& name, int kind, QWidget* parent, Form1Controls& named);
    static void bindNames(const QHash<QString, QWidget*>& controls, Form1Controls& named);
};
