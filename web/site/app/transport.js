// The page's transport: play and pause on one button, stop, the position and length, a bar to seek
// on by click or drag, and loop on or off. What it plays comes from open(), asked at each start:
// a buffer to play into a node, or a live source it can only stop. A click acts at once on the
// transport's own state, so no timing of clicks can start two players: a start still waiting for
// open() is only carried out if nothing has happened since.

// 75.25 s as "1:15.3".
export function formatTime(seconds) {
  const tenths = Math.max(0, Math.round(seconds * 10));
  const minutes = Math.floor(tenths / 600);
  return `${minutes}:${((tenths - minutes * 600) / 10).toFixed(1).padStart(4, "0")}`;
}

export class Transport {
  // elements: { play, stop, bar, time, loop }; open(): a promise of { context, destination,
  // buffer }, or { stop() } of a live source already started, or null for nothing to play;
  // onChange(): the transport started or ended, for the play button's words; onError(error):
  // open() failed.
  constructor(elements, { open, onChange, onError }) {
    this.elements = elements;
    this.open = open;
    this.onChange = onChange;
    this.onError = onError;
    this.length = null; // seconds, or null for a live source
    this.offset = 0; // where playing starts or resumes, in seconds
    this.wanted = false; // playing, or starting
    this.attempt = 0; // raised by every start and halt, so a start that waited knows it is stale
    this.playing = null; // { player, context, destination, anchorTime, anchorOffset } or { live }
    this.seeking = false;
    this.ticking = false;
    this.listen();
    this.load(null);
  }

  get active() {
    return this.wanted;
  }

  // A new source of this length in seconds (null: live, no position): stopped, at its start.
  load(length) {
    this.stop();
    this.length = length;
    const { bar, time } = this.elements;
    bar.hidden = time.hidden = length === null;
    bar.max = String(length ?? 0);
    this.show();
  }

  toggle() {
    if (this.wanted) this.pause();
    else this.start();
  }

  async start() {
    const attempt = ++this.attempt;
    this.wanted = true;
    this.onChange();
    let media;
    try {
      media = await this.open();
    } catch (error) {
      if (attempt === this.attempt) {
        this.halt(this.offset);
        this.onError(error);
      }
      return;
    }
    if (attempt !== this.attempt || media === null) {
      media?.stop?.();
      if (attempt === this.attempt) this.halt(this.offset);
      return;
    }
    if (media.buffer === undefined) this.playing = { live: media };
    else this.startPlayer(media.context, media.destination, media.buffer, this.offset);
    this.tick();
  }

  pause() {
    this.halt(this.position());
  }

  stop() {
    this.halt(0);
  }

  // Where playing is now, in seconds.
  position() {
    const playing = this.playing;
    if (playing === null || playing.player === undefined) return this.offset;
    const played = playing.anchorOffset + playing.context.currentTime - playing.anchorTime;
    return playing.player.loop ? played % this.length : Math.min(played, this.length);
  }

  seek(seconds) {
    const to = Math.min(Math.max(0, seconds), this.length ?? 0);
    const playing = this.playing;
    if (playing !== null && playing.player !== undefined) {
      this.stopPlayer();
      this.startPlayer(playing.context, playing.destination, playing.player.buffer, to);
    } else {
      this.offset = to;
    }
    this.show();
  }

  setLoop(on) {
    const playing = this.playing;
    if (playing === null || playing.player === undefined) return;
    // From here on the position counts from where the player is, looped or not.
    playing.anchorOffset = this.position();
    playing.anchorTime = playing.context.currentTime;
    playing.player.loop = on;
  }

  startPlayer(context, destination, buffer, offset) {
    const player = new AudioBufferSourceNode(context, { buffer, loop: this.elements.loop.checked });
    player.connect(destination);
    // Past the end without a loop there is nothing left to play: from the start again.
    const from = offset < buffer.duration ? offset : 0;
    player.start(0, from);
    player.onended = () => {
      if (this.playing?.player === player) this.halt(0);
    };
    this.playing = { player, context, destination, anchorTime: context.currentTime, anchorOffset: from };
  }

  stopPlayer() {
    const { player } = this.playing;
    player.onended = null;
    player.stop();
    player.disconnect();
    this.playing = null;
  }

  // Stops whatever plays or is starting and waits at offset.
  halt(offset) {
    ++this.attempt;
    if (this.playing !== null) {
      if (this.playing.player !== undefined) this.stopPlayer();
      else this.playing.live.stop();
      this.playing = null;
    }
    this.offset = offset;
    const changed = this.wanted;
    this.wanted = false;
    this.show();
    if (changed) this.onChange();
  }

  // The bar and the time follow the position while playing, except under a drag.
  tick() {
    this.show();
    if (this.ticking) return;
    this.ticking = true;
    const frame = () => {
      this.ticking = this.playing !== null;
      if (!this.ticking) return;
      this.show();
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  }

  show() {
    if (this.length === null) return;
    const { bar, time } = this.elements;
    const position = this.position();
    if (!this.seeking) bar.value = String(position);
    time.textContent = `${formatTime(this.seeking ? Number(bar.value) : position)} / ${formatTime(this.length)}`;
  }

  listen() {
    const { play, stop, bar, loop } = this.elements;
    play.addEventListener("click", () => this.toggle());
    stop.addEventListener("click", () => this.stop());
    bar.addEventListener("pointerdown", () => (this.seeking = true));
    const release = () => {
      if (!this.seeking) return;
      this.seeking = false;
      this.show();
    };
    // A drag may end anywhere on the page.
    window.addEventListener("pointerup", release);
    window.addEventListener("pointercancel", release);
    bar.addEventListener("change", release);
    bar.addEventListener("input", () => this.seek(Number(bar.value)));
    loop.addEventListener("change", () => this.setLoop(loop.checked));
  }
}
