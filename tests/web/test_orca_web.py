"""A blind pupil's journey through the web edition in Debian's chromium, by
keys from X alone, with Debian's Orca already running on its desktop, in
Italian: the same desktop as the desktop program's journey, and what Orca says
read from its debug log. Orca reads a page in its browse mode, where it takes
letters, digits and arrows for its own moves through the page and hands a key
to the page only in its focus mode, which it enters on an editable field or a
list: what the pupil presses here is what reaches the page through Orca."""
import functools
import http.server
import os
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))
from harness import TIME_SCALE, Program  # noqa: E402
from orca_desktop import OrcaJourney  # noqa: E402

SITE = os.environ.get("SPINTA_WEB_SITE") or os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                         "..", "..", "build-web", "site")

# The title's instruction, its button's name, in the desktop's words. Orca
# says it as the focus ("... fai clic pulsante.", after "regione
# Presentazione"), or, when the page has finished loading before the focus
# came, in its reading of the page from the focus on ("Say All"), which its
# log gives as no utterance: so it is waited for in what the voice was given.
INSTRUCTION = "Per continuare premi una lettera, una cifra o lo spazio, oppure fai clic"
# The simulation window, a region of the page to Orca, by its caption, blanks
# and all (Orca says the role first), and where the window puts the focus.
SIMULATION = "regione  SPINTA DI ARCHIMEDE"
BAR = "Cavit\u00e0 di : barra di scorrimento verticale 0."
# A live region's text is said as it is, without the role word ("notifica")
# that the desktop's Orca puts before the desktop's notice: the rest is the same.
CORK = ("Sughero in acqua: il solido galleggia. "
        "Forza peso 24,00, spinta di Archimede 24,00, volume immerso 24,00 su 80.")
WAX = ("Cera in acqua: il solido galleggia. "
       "Forza peso 64,00, spinta di Archimede 64,00, volume immerso 64,00 su 80.")
# Long enough for the cork, which falls at five steps a second until the
# pupil's first choice, to come to rest while the title shows.
TITLE_WAIT = 15
# Orca's key for a click on the object it is on, from the numeric keypad with Num Lock off.
CLICK = "KP_Divide"


def told(speech):
    """The announcements among the utterances."""
    return [said for said in speech if ": il solido " in said]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript",
                             ".webmanifest": "application/manifest+json"})

    def log_message(self, *args):
        pass


class Site:
    """The built site on the loopback at a free port, as the browser suite serves it."""

    def __enter__(self):
        handler = functools.partial(QuietHandler, directory=os.path.abspath(SITE))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        return self

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()


def chromium(desktop, url, profile):
    """Debian's chromium, headed on the desktop, full screen on the page, with its
    tree for screen readers on from the start, and the page's music allowed at
    once, as in a school's kiosk, so that the title comes without a click."""
    # A page in Italian with no Italian among the browser's languages gets a
    # bar offering to translate it, which Orca reads first.
    os.makedirs(os.path.join(profile, "Default"))
    with open(os.path.join(profile, "Default", "Preferences"), "w") as f:
        f.write('{"translate": {"enabled": false}, "intl": {"accept_languages": "it-IT,it"}}')
    args = ["/usr/bin/chromium", f"--user-data-dir={profile}", "--force-renderer-accessibility",
            "--no-first-run", "--no-default-browser-check", "--disable-gpu", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-quic",
            "--autoplay-policy=no-user-gesture-required", "--kiosk", url]
    if os.getuid() == 0:
        args.insert(1, "--no-sandbox")
    return Program(desktop.screen, args, music=False, env=desktop.env, output=False)


class Journey(OrcaJourney):

    def choose(self, downs):
        """From the bar, the solid's list before it, `downs` items down from the one
        it shows; where the speech after the choice begins."""
        mark = self.desktop.mark()
        self.say("shift+Tab")
        # The list is said by its name, its role and its item (Orca's focus is
        # on its field, which bears the list's name), and Orca turns to its
        # focus mode.
        self.desktop.wait_for_speech(
            lambda said: said.startswith("Tipo di solido casella combinata") and "Sughero" in said,
            "the solid's list", mark)
        return self.pick(downs)

    def go_to(self, text, key, what, tries=12):
        """Presses Orca's key for the next object of a kind until Orca says `text`."""
        for _ in range(tries):
            mark = self.desktop.mark()
            self.say(key)
            # Orca may say first that it went round to the top of the page.
            self.desktop.wait_for_speech(lambda said: said.endswith("pulsante."), what, mark, timeout=5)
            if [said for said in self.desktop.since(mark) if text in said]:
                return
        self.fail(f"Orca's {key} never reached {text!r}: {self.desktop.speech()[-tries:]}")

    def test_the_journey(self):
        desktop = self.desktop
        site = Site().__enter__()
        self.addCleanup(site.__exit__, None, None, None)
        profile = tempfile.mkdtemp(prefix="spinta-chromium-", dir=desktop.folder)
        browser = chromium(desktop, site.url, profile).__enter__()
        self.addCleanup(browser.__exit__, None, None, None)

        # The title's instruction.
        desktop.wait_for_heard(INSTRUCTION, timeout=60)
        time.sleep(TITLE_WAIT * TIME_SCALE)
        self.assertEqual(told(desktop.speech()), [])

        # The hand-over by the space bar, which Orca's browse mode hands to the
        # focused button (a letter or a digit moves Orca through the page
        # instead): the window and its focus, then the rest the cork came to
        # while the title showed, said once.
        mark = desktop.mark()
        self.say("space")
        self.hear(CORK, mark)
        desktop.wait_until_idle(quiet=1)
        said = desktop.since(mark)
        # In 2 runs of about 30 Orca said neither the window nor its focus here,
        # only the rest, by the order in which it heard the page's events; the
        # focus was on the bar all the same, as the list reached from it next
        # shows. Where Orca names the window, it names the focus too.
        if SIMULATION in said:
            self.assertIn(BAR, said)
        self.assertEqual(told(said), [CORK])

        # Wax: its rest said once, in the desktop's words.
        mark = self.choose(1)
        self.hear(WAX, mark)
        self.hear(BAR, mark)
        desktop.wait_until_idle(quiet=1)
        self.assertEqual(told(desktop.since(mark)), [WAX])

        # The label that opens the information window is a button to Orca,
        # which takes no focus: Orca's browse mode reaches it with "b" and
        # clicks it with its own key, through the pointer. (Orca then says it
        # could not find the place: it reads the pointer as not moved, though
        # the click has come.) The window
        # is said as a dialog, and its text as the field it is; "chiudi"
        # comes next by Tab and closes the window with Enter, and the focus
        # is back on the bar, in its window.
        self.go_to("SPINTA DI ARCHIMEDE", "b", "the next button")
        mark = desktop.mark()
        self.say(CLICK)
        # (The field's name and its role come in one utterance or in two.)
        self.desktop.wait_for_speech(lambda said: said.startswith("Chi era Archimede"), "the text's field", mark)
        self.assertIn("Archimede dialogo", desktop.since(mark))
        mark = self.close_information_window(SIMULATION)
        self.hear(BAR, mark)

        self.assertEqual(told(desktop.speech()), [CORK, WAX])
        self.assertEqual(desktop.floods(), [])
        heard = " ".join(desktop.heard().split())
        for text in (CORK, WAX):
            self.assertIn(text, heard)


if __name__ == "__main__":
    unittest.main(verbosity=2)
