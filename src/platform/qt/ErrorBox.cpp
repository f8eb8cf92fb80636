#include "platform/qt/ErrorBox.h"

#include <QMessageBox>

namespace qtforms {

void ErrorBox::show(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(title), message, QMessageBox::Ok);
    // A file or folder name in the message is shown as it is, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace qtforms
