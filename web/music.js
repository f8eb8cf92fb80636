// The title's music in the browser. The program opens, plays, stops and closes
// the piece through Module.spintaMusic as it drives its MIDI sequencer on the
// desktop; beneath, FluidSynth compiled to WebAssembly (through js-synthesizer)
// plays it with the soundfont cut at build time to the presets the piece plays,
// at the desktop's gain and with the desktop's ending: the notes still held at
// the piece's last tick are released, and what still sounds is cut a moment later.
//
// The synthesizer renders in the browser's audio thread (an AudioWorklet), where
// the program's own work and a busy machine cannot starve it. A page served over
// plain http from another machine, as a school's server may serve it, is no
// secure context and has no AudioWorklet: there the synthesizer renders on the
// page's thread instead, in long blocks.
'use strict';
(function () {
  const soundFontFile = 'music/TimGM6mb-spinta.sf2';
  // FluidSynth's default gain leaves a General MIDI piece far quieter than the desktop plays it.
  const gain = 0.8;
  // How long the released notes have to die away at the end, as on the desktop.
  const releaseSeconds = 1.5;
  // How often the page looks whether the piece has reached its end.
  const watchMilliseconds = 50;
  const sustainPedal = 64, sostenutoPedal = 66;
  const spinta = window.spinta;
  const advice = ' ' + spinta.advice;
  const AudioContextType = window.AudioContext || window.webkitAudioContext;
  // Music needs no quick answer: a long buffer lets the audio thread miss its
  // turns on a busy machine without a gap. Chromium then takes 8192 frames at
  // a time instead of 512, its longest, and the music comes 0.7 s after the
  // title; firefox tells nothing, but gaps less.
  const context = AudioContextType ? new AudioContextType({ latencyHint: 0.5 }) : null;

  class MusicError extends Error {}

  // Whether the page may sound without a click or key first. Firefox tells;
  // elsewhere a context that may start is running, or starts when asked, at once.
  function soundAllowed() {
    if (!context)
      return Promise.resolve(true);
    if (navigator.getAutoplayPolicy)
      return Promise.resolve(navigator.getAutoplayPolicy('audiocontext') === 'allowed');
    if (context.state === 'running')
      return Promise.resolve(true);
    return Promise.race([
      context.resume().then(() => context.state === 'running'),
      new Promise(resolve => setTimeout(() => resolve(context.state === 'running'), 300)),
    ]);
  }

  // Inside a click or key handler: the context may start from now on.
  function unlock() {
    if (context)
      context.resume();
  }

  async function soundFont() {
    let data;
    try {
      data = await spinta.fileBytes(soundFontFile);
    } catch (error) {
      throw new MusicError(`Impossibile caricare i suoni degli strumenti dal soundfont "${soundFontFile}": ${
        error.status === 404 ? 'il file non c\'è' : 'il file non si può scaricare'}.${advice}`);
    }
    const text = (from, to) => String.fromCharCode(...data.subarray(from, to));
    if (data.length < 12 || text(0, 4) !== 'RIFF' || text(8, 12) !== 'sfbk')
      throw new MusicError(`Impossibile caricare i suoni degli strumenti dal soundfont "${soundFontFile}": non è un soundfont SF2.${advice}`);
    return data;
  }

  // The synthesizer in the audio thread: FluidSynth and js-synthesizer's
  // processor, one module made at build time. It renders whenever the context
  // runs, so the context runs only while the piece sounds.
  async function workletRenderer() {
    await spinta.loadScript('music/js-synthesizer.min.js');
    await context.audioWorklet.addModule(spinta.moduleUrl('music/synth-worklet.js'));
    const synth = new JSSynth.AudioWorkletNodeSynthesizer();
    const node = synth.createAudioNode(context, { initialGain: gain });
    node.connect(context.destination);
    // A processor that cannot start would leave every call unanswered.
    const broken = new Promise((resolve, reject) => { node.onprocessorerror = reject; });
    return { synth, broken, start() {}, stop() {}, close() { node.disconnect(); } };
  }

  // The synthesizer on the page's thread: a block long enough that the
  // program's own work between two blocks seldom lets the output run dry.
  async function pageRenderer() {
    const blockFrames = 8192;
    await spinta.loadScript('music/fluidsynth.js');
    await spinta.loadScript('music/js-synthesizer.min.js');
    JSSynth.Synthesizer.initializeWithFluidSynthModule(window.spintaFluidSynth);
    await JSSynth.waitForReady();
    // FluidSynth's messages are for its own developers (the soundfont's loader
    // warns of functions the browser build leaves out, the player of the drum
    // kit the cut soundfont lacks for a channel the piece leaves silent): what
    // goes wrong is told in the page's own words. The audio thread's module
    // silences them there.
    JSSynth.disableLogging(JSSynth.LogLevel.Error);
    const synth = new JSSynth.Synthesizer();
    synth.init(context.sampleRate, { initialGain: gain });
    let node = null;
    return {
      synth, broken: new Promise(() => {}),
      start() {
        node = context.createScriptProcessor(blockFrames, 0, 2);
        node.onaudioprocess = event => synth.render(event.outputBuffer);
        node.connect(context.destination);
      },
      stop() {
        if (!node)
          return;
        node.onaudioprocess = null;
        node.disconnect();
        node = null;
      },
      close() { this.stop(); synth.close(); },
    };
  }

  async function startEngine() {
    let made;
    try {
      made = await (context.audioWorklet ? workletRenderer() : pageRenderer());
    } catch (error) {
      throw new MusicError('Impossibile avviare il sintetizzatore MIDI: i suoi file non si possono caricare.' + advice);
    }
    const data = await soundFont().catch(error => {
      made.close();
      throw error;
    });
    try {
      await Promise.race([made.synth.loadSFont(data.buffer), made.broken]);
    } catch (error) {
      made.close();
      throw new MusicError(`Impossibile caricare i suoni degli strumenti dal soundfont "${soundFontFile}": FluidSynth non riesce a caricarlo.${advice}`);
    }
    // Ready, and silent until the piece plays.
    if (context.state === 'running')
      context.suspend();
    return made;
  }

  // The tick of the last event of the longest track: the piece is over there.
  function lastTickOf(data) {
    const view = new DataView(data.buffer, data.byteOffset, data.byteLength);
    let pos = 8 + view.getUint32(4), last = 0;
    const number = () => {
      let value = 0, byte;
      do {
        byte = data[pos++];
        value = value * 128 + (byte & 0x7f);
      } while (byte & 0x80 && pos < data.length);
      return value;
    };
    while (pos + 8 <= data.length) {
      const name = String.fromCharCode(...data.subarray(pos, pos + 4)), end = pos + 8 + view.getUint32(pos + 4);
      pos += 8;
      if (name === 'MTrk') {
        let tick = 0, running = 0;
        while (pos < end) {
          tick += number();
          let status = data[pos];
          if (status & 0x80)
            pos++;
          else
            status = running;
          if (status === 0xff) {
            pos++;
            pos += number();
          } else if (status === 0xf0 || status === 0xf7) {
            pos += number();
          } else {
            running = status;
            pos += (status & 0xe0) === 0xc0 ? 1 : 2;
          }
        }
        last = Math.max(last, tick);
      }
      pos = end;
    }
    return last;
  }

  let engine = null;    // the renderer, its synthesizer with the soundfont
  let piece = null, lastTick = 0;
  let plays = 0;        // a stop, or a later play, outdates a play still waiting for the engine
  let state = 'closed'; // closed, open, playing, releasing
  let releaseEnd = 0;   // the context's time at which the released notes are cut
  let watch = 0;
  let starting = 0;     // the play whose start is under way

  // Whether the piece is over, and whether its released notes have died away.
  function look() {
    if (state === 'playing') {
      // A player that stopped short of the last tick has ended too.
      engine.synth.retrievePlayerCurrentTick().then(tick => {
        if (state === 'playing' && (tick >= lastTick || !engine.synth.isPlayerPlaying()))
          release();
      });
    } else if (state === 'releasing' && context.currentTime >= releaseEnd) {
      quiet();
    }
  }

  // The piece's end: its held notes end as a player's stop would leave them ringing.
  function release() {
    state = 'releasing';
    releaseEnd = context.currentTime + releaseSeconds;
    for (let channel = 0; channel < 16; channel++) {
      engine.synth.midiControl(channel, sustainPedal, 0);
      engine.synth.midiControl(channel, sostenutoPedal, 0);
    }
    engine.synth.midiAllNotesOff();
  }

  // Nothing sounds, and nothing renders: the page at rest spends nothing on music.
  function quiet() {
    clearInterval(watch);
    watch = 0;
    if (engine) {
      engine.synth.stopPlayer();
      engine.synth.midiAllSoundsOff();
      engine.stop();
    }
    if (state === 'playing' || state === 'releasing')
      state = 'open';
    if (context && context.state === 'running')
      context.suspend();
  }

  async function start(play) {
    starting = play;
    try {
      // A copy: the player takes the buffer, and a replay needs the piece again.
      // Taken now, as a stop or close may come while the audio thread answers.
      const data = piece.slice().buffer;
      // The audio thread takes its calls while the context runs.
      await context.resume();
      await engine.synth.resetPlayer();
      if (play !== plays)
        return;
      await engine.synth.addSMFDataToPlayer(data);
      if (play !== plays)
        return;
      engine.start();
      await engine.synth.playPlayer();
      if (play !== plays)
        return;
      state = 'playing';
      watch = setInterval(look, watchMilliseconds);
    } finally {
      if (starting === play)
        starting = 0;
      // A stop that came while the context was resuming found it still at
      // rest (chromium lets the resume win): it rests now, unless another play is on.
      if (play !== plays && !starting && state !== 'playing' && state !== 'releasing' && context.state === 'running')
        context.suspend();
    }
  }

  function fail(error) {
    quiet();
    state = 'closed';
    if (!(error instanceof MusicError))
      error = new MusicError('Impossibile suonare il file musicale: FluidSynth non riesce a leggerlo.' + advice);
    spinta.fail(error.message);
  }

  const ready = context
    ? startEngine().then(synth => (engine = synth))
    : Promise.resolve(null);
  ready.catch(fail);

  Module.spintaMusic = {
    open(bytes) {
      this.close();
      // The program's memory may move: the piece is copied out of it now.
      piece = new Uint8Array(bytes);
      lastTick = lastTickOf(piece);
      state = 'open';
    },
    play() {
      if (!piece || !context)
        return;
      const play = ++plays;
      // A failing engine has told its fault already.
      ready.then(synth => {
        if (synth && play === plays && piece) {
          quiet();
          start(play).catch(fail);
        }
      }, () => {});
    },
    stop() {
      ++plays;
      quiet();
    },
    close() {
      this.stop();
      piece = null;
      state = 'closed';
    },
    // What the music is doing: closed, open, playing or releasing.
    get state() { return state; },
  };

  spinta.music = {
    soundAllowed, unlock, ready, context,
    // Where the synthesizer renders: 'worklet' or 'page'.
    get renderer() { return context && (context.audioWorklet ? 'worklet' : 'page'); },
  };
})();
