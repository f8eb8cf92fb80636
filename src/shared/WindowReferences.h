#pragma once

class TformPresenta;
class TForm1;
class TArchimede;

// The program's three windows, one instance each. Each reference is set when
// its window is made, before the window's creation handler runs, and never
// changes afterwards.
extern TformPresenta* formPresenta;
extern TForm1* Form1;
extern TArchimede* Archimede;
