#include "shared/WindowReferences.h"

WindowReference<TformPresenta> formPresenta;
WindowReference<TForm1> Form1;
WindowReference<TArchimede> Archimede;
