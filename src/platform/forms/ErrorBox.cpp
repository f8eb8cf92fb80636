#include "platform/forms/ErrorBox.h"

#include <QMessageBox>

namespace forms {

void ErrorBox::show(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(title), message, QMessageBox::Ok);
    box.exec();
}

}  // namespace forms
