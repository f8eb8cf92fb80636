#include "platform/ErrorBox.h"

#include <QMessageBox>

void ErrorBox::show(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(title), message, QMessageBox::Ok);
    box.exec();
}
