// The page's times, shared by the page and its checking worker.

// A script is run ahead (checked, measured, scrubbed) up to this much virtual time, the same
// bound as `ostra render`'s --max-seconds default: a script that runs longer is stopped there.
export const BOUND_MS = 60_000;
// One frame for stepping with "," and ".": a frame of `ostra render` at its default 30 a second.
export const FRAME_MS = 1000 / 30;
