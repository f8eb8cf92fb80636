#include "shared/WindowReferences.h"

TformPresenta* formPresenta = nullptr;
TForm1* Form1 = nullptr;
TArchimede* Archimede = nullptr;
