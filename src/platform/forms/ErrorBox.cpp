#include "platform/forms/ErrorBox.h"

#include "platform/forms/Toolkit.h"

namespace forms {

void ErrorBox::show(const std::string& message) { Toolkit::current().showError(message); }

}  // namespace forms
