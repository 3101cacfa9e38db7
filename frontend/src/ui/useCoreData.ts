// The one way a screen's container hook reads the core: loads when `key` (or any of
// `reloadOn`) changes, drops late answers, keeps the error of the latest load, and lets the
// container patch what it holds after a change or ask for a reload.
import { type DependencyList, useCallback, useEffect, useRef, useState, useSyncExternalStore } from "react";
import { CoreDataCell } from "./coreData";

export interface CoreData<T> {
  /** The latest answer for the current key; null until one has arrived or while the key is null. */
  data: T | null;
  /** The latest load's failure text, "" when none. */
  error: string;
  loading: boolean;
  /** Loads again; resolves with whether this answer landed. Never rejects. */
  reload: () => Promise<boolean>;
  /** Patches the data held (after a change the core confirmed); `empty` is the start when nothing is held. */
  update: (change: (data: T) => T, empty?: T) => void;
}

export interface CoreDataOptions {
  /** The lead of the diagnostic console line of a failed load, "Failed to load accounts:". */
  failureLead?: string;
  /** Reasons to load again for the same key (a tab change, a retry count). */
  reloadOn?: DependencyList;
}

/**
 * `key` says what is loaded (usually the profile); null loads nothing. `load` may change on
 * every render: the latest one is used.
 */
export function useCoreData<T>(key: string | null, load: () => Promise<T>, options: CoreDataOptions = {}): CoreData<T> {
  const [cell] = useState(() => new CoreDataCell<T>(options.failureLead));
  const state = useSyncExternalStore(cell.subscribe, cell.get, cell.get);
  const loadRef = useRef(load);
  loadRef.current = load;
  const keyRef = useRef(key);
  keyRef.current = key;

  useEffect(() => {
    if (key === null) {
      cell.clear();
      return;
    }
    void cell.load(key, () => loadRef.current());
  }, [cell, key, ...(options.reloadOn ?? [])]);

  useEffect(() => () => cell.stop(), [cell]);

  const reload = useCallback(async () => {
    const current = keyRef.current;
    if (current === null) return false;
    return cell.load(current, () => loadRef.current());
  }, [cell]);
  const update = useCallback((change: (data: T) => T, empty?: T) => cell.update(change, empty), [cell]);

  // Until the effect has started the new key's load, what is held belongs to the old one.
  const current = state.key === key;
  return {
    data: current ? state.data : null,
    error: current ? state.error : "",
    loading: key !== null && (!current || state.loading),
    reload,
    update,
  };
}
