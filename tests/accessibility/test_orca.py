"""A blind pupil's journey through the program, by keys alone, with Debian's
Orca already running, in Italian: what Orca says at each step is read from its
debug log (and what reached the voice from speech-dispatcher's file), and the
log must show no deluge or flood of events, in which Orca drops what it has not
yet read."""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import TIME_SCALE, Program  # noqa: E402
from orca_desktop import ITALIAN, OrcaJourney  # noqa: E402

BINARY = os.environ["SPINTA_BINARY"]

TITLE = "Presentazione cornice."
INSTRUCTION = "Per continuare premi una lettera, una cifra o lo spazio, oppure fai clic pulsante."
# The window's caption, blanks and all.
SIMULATION = "  SPINTA DI ARCHIMEDE cornice."
CORK = ("notifica Sughero in acqua: il solido galleggia. "
        "Forza peso 24,00, spinta di Archimede 24,00, volume immerso 24,00 su 80.")
WAX = ("notifica Cera in acqua: il solido galleggia. "
       "Forza peso 64,00, spinta di Archimede 64,00, volume immerso 64,00 su 80.")
IRON = ("notifica Ferro in acqua: il solido \u00e8 sul fondo. "
        "Forza peso 624,00, spinta di Archimede 80,00, la bilancia segna 544,00.")
MERCURY = ("notifica Ferro in mercurio: il solido galleggia. "
           "Forza peso 624,00, spinta di Archimede 624,00, volume immerso 45,88 su 80.")
# Home on the bar: the largest cavity, 79 of the solid's 80, leaves little iron.
HOLLOW = ("notifica Ferro in mercurio: il solido galleggia. "
          "Forza peso 7,80, spinta di Archimede 7,80, volume immerso 0,57 su 80.")
# Long enough for the cork, which falls at five steps a second until the
# pupil's first choice, to come to rest while the title shows.
TITLE_WAIT = 15
# Orca's desktop keys, as the numeric keypad gives them with Num Lock off.
REVIEW_HOME = ("KP_Insert+KP_Home",)
NEXT_LINE = "KP_Prior"
CURRENT_LINE = "KP_Up"
CLICK = "KP_Divide"


class Journey(OrcaJourney):
    """One run of the program, step by step, as a blind pupil takes it."""

    def spoken_after(self, keys, what, timeout=20):
        """What Orca says first after the keys."""
        mark = self.desktop.mark()
        self.say(*keys)
        return self.desktop.wait_for_speech(lambda said: True, what, mark, timeout)

    def next_line(self):
        """The review's next line, or None past the last, where Orca says nothing."""
        try:
            return self.spoken_after([NEXT_LINE], "the next line", timeout=2)
        except AssertionError:
            return None

    def review_lines(self):
        """Every line of the window's flat review, from the top, as spoken."""
        lines = [self.spoken_after(REVIEW_HOME, "the top line")]
        while len(lines) < 40 and (line := self.next_line()) is not None:
            lines.append(line)
        return lines

    def click_line(self, text):
        """Moves the flat review to the line that says `text` and clicks it there."""
        said = self.spoken_after(REVIEW_HOME, "the top line")
        while said is not None and said.strip() != text:
            said = self.next_line()
        self.assertIsNotNone(said, f"no line of the flat review says {text!r}")
        mark = self.desktop.mark()
        self.say(CLICK)
        return mark

    def choose(self, which, downs):
        """From the bar, the list before it ("solido") or after it ("liquido"),
        `downs` items down from the one it shows; where the speech after the choice begins."""
        mark = self.desktop.mark()
        self.say("shift+Tab" if which == "solido" else "Tab")
        self.desktop.wait_for_speech(lambda said: "Tipo di " + which in said, "the list", mark)
        return self.pick(downs)

    def test_the_journey(self):
        desktop = self.desktop
        program = Program(self.screen, BINARY, env=dict(desktop.env, **ITALIAN)).__enter__()
        self.addCleanup(program.__exit__, None, None, None)

        # The title, by its Italian name, with an instruction that says what works.
        self.hear(TITLE, 0)
        self.hear(INSTRUCTION, 0)
        time.sleep(TITLE_WAIT * TIME_SCALE)
        before = desktop.speech()
        self.assertFalse([said for said in before if "solido" in said or said.startswith("notifica")], before)

        # The hand-over: the window, its focus, then the rest the cork came to
        # while the title showed, said once, and no empty notice.
        mark = desktop.mark()
        self.say("a")
        self.hear(SIMULATION, mark)
        self.hear(CORK, mark, timeout=5)
        time.sleep(1)
        self.assertEqual([said for said in desktop.since(mark) if said.startswith("notifica")], [CORK])

        # Flat review reads the window's lines, the exit and every readout among them.
        lines = [line.strip() for line in self.review_lines()]
        self.assertIn("SPINTA DI ARCHIMEDE", lines)
        self.assertIn("Uscita", lines)
        for expected in ("FORZA PESO : 24.00", "Volume solido: 80", "Cavit\u00e0 di : 0", "Peso specifico del liquido"):
            self.assertTrue([line for line in lines if expected in line], (expected, lines))
        self.assertGreaterEqual(" ".join(lines).split().count("24.00"), 4, lines)

        # Wax, then iron: the new solid named, its state and both forces, as
        # after each change the pupil makes.
        self.say("Escape")   # leaves the flat review, back on the bar
        self.hear(WAX, self.choose("solido", 1))
        self.hear(IRON, self.choose("solido", 3))
        # Iron floats on mercury, and floats higher hollowed out by the largest cavity.
        self.hear(MERCURY, self.choose("liquido", 4))
        mark = desktop.mark()
        self.say("Home")
        self.hear(HOLLOW, mark)

        # The label opens the information window through the review's click; "chiudi" closes it.
        mark = self.click_line("SPINTA DI ARCHIMEDE")
        # (Whether Orca names the dialog before its focus depends on which it hears of first.)
        self.hear("Chi era Archimede testo.", mark)
        self.close_information_window(SIMULATION)

        # "Uscita", through the review's click, ends the program.
        self.click_line("Uscita")
        status, _, _ = program.end(timeout=15 * TIME_SCALE)
        self.assertEqual(status, 0)

        # Every announcement came once, none from a key that reached the window past Orca.
        told = [said for said in desktop.speech() if said.startswith("notifica")]
        self.assertEqual(told, [CORK, WAX, IRON, MERCURY, HOLLOW])
        self.assertEqual(desktop.floods(), [])
        # The voice was given each announcement too, sentence by sentence.
        heard = " ".join(desktop.heard().split())
        for told in (CORK, WAX, IRON, MERCURY, HOLLOW):
            self.assertIn(told, heard)


if __name__ == "__main__":
    unittest.main(verbosity=2)
