// What the update notice's reload keeps of the page across it, in the state of the tab's history
// entry, which a reload keeps: taken back as the page starts, before its first result (so that
// the address is not read instead), and written by the notice (update.js), which comes later.
// Not in session storage: its first reading on every start waits on the browser's storage, and
// that wait came before the first result.
import { decodeSizing, encodeSizing } from './sizing.js';

const KEPT = 'genlesme-kept';

// What the notice's reload kept of the page, taken once: { inputs, selectorText, result } (the
// selector's text may name no item; result is undefined where there was none), or null where
// nothing was kept or it cannot be read. `items`: the selector's items.
export function takeKept(items) {
  const entry = history.state;
  if (entry === null || typeof entry !== 'object' || !(KEPT in entry)) {
    return null;
  }
  // Taken once: a later reload by the user starts from the address again.
  const { [KEPT]: text, ...others } = entry;
  history.replaceState(Object.keys(others).length > 0 ? others : null, '');
  try {
    const kept = JSON.parse(text);
    const inputs = decodeSizing(kept.inputs, { itemCount: items.length, longest: Infinity,
      noItem: true });
    const sizing = kept.result ? decodeSizing(kept.result.sizing,
      { itemCount: items.length, longest: Infinity }) : undefined;
    if (inputs === null || typeof kept.selector !== 'string' || sizing === null) {
      return null;
    }
    const result = kept.result && { sizing, text: String(kept.result.text),
      working: String(kept.result.working), at: Number(kept.result.at) };
    return { inputs, selectorText: kept.selector, result: result ?? undefined };
  } catch {
    return null;
  }
}

// The page's inputs, the selector's text and the last result kept for the reload.
export function keep(state) {
  const { result } = state;
  const text = JSON.stringify({
    inputs: encodeSizing(state.sizing()),
    selector: state.selector.text,
    result: result && { sizing: encodeSizing(result.sizing), text: result.text,
      working: result.working, at: result.at },
  });
  const entry = history.state !== null && typeof history.state === 'object' ? history.state : {};
  history.replaceState({ ...entry, [KEPT]: text }, '');
}
