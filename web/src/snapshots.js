// The timeline's snapshots of a run: the player's whole state every so much virtual time, at
// most 64 MB in all (past that every other one goes and the spacing doubles), so any moment is
// reached by running on from the snapshot before it.
export const SNAPSHOT_MS = 500;
export const SNAPSHOT_BYTES = 64 * 1024 * 1024;

export class Snapshots {
  constructor(from = null) {
    this.every = from?.every ?? SNAPSHOT_MS;
    this.list = from?.list ?? [];
    this.bytes = this.list.reduce((sum, snap) => sum + snap.bytes.length, 0);
  }

  // The virtual time of the next snapshot after ms.
  next(ms) {
    return (Math.floor(ms / this.every) + 1) * this.every;
  }

  // A snapshot of engine now, the run's state with it.
  keep(engine, state) {
    const at = engine.virtualMs();
    const last = this.list.at(-1);
    if (last && at <= last.ms) return;
    const bytes = engine.snapshot();
    this.list.push({ ms: at, bytes, state });
    this.bytes += bytes.length;
    while (this.bytes > SNAPSHOT_BYTES && this.list.length > 1) {
      this.every *= 2;
      this.list = this.list.filter((snap, i) => {
        if (i % 2 === 0) return true;
        this.bytes -= snap.bytes.length;
        return false;
      });
    }
  }

  // The last snapshot at or before ms, null when there is none.
  before(ms) {
    let found = null;
    for (const snap of this.list) if (snap.ms <= ms) found = snap;
    return found;
  }
}
