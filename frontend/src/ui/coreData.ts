// What a screen holds of the core's data, and the rules for changing it: one answer at a
// time lands (an older request that ends after a newer one began is dropped), a failed reload
// keeps what is on screen and says why, and data loaded for another key (another profile) is
// never shown for this one. Pure, so the rules are tested without a page; `useCoreData` is
// the hook over it.
import { errorText } from "../format/errors";

export interface CoreDataState<T> {
  /** What the data was loaded for (a profile name, say); null when nothing is to be loaded. */
  key: string | null;
  /** The latest answer for `key`; null until one has arrived. */
  data: T | null;
  /** The latest load's failure, "" when it succeeded (or none has ended yet). */
  error: string;
  /** A load is under way. */
  loading: boolean;
}

type Listener = () => void;

export class CoreDataCell<T> {
  private state: CoreDataState<T> = { key: null, data: null, error: "", loading: false };
  private readonly listeners = new Set<Listener>();
  private ticket = 0;

  /** `lead` starts the diagnostic console line of a failed load ("Failed to load accounts:"). */
  constructor(private readonly lead = "Failed to load:") {}

  readonly get = (): CoreDataState<T> => this.state;

  readonly subscribe = (listener: Listener): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  private set(next: CoreDataState<T>) {
    this.state = next;
    for (const listener of this.listeners) listener();
  }

  /**
   * Loads for `key`. Resolves once this request has ended, with whether its answer landed
   * (false when it failed or a newer request, or `stop`, overtook it). Never rejects.
   */
  async load(key: string, loader: () => Promise<T>): Promise<boolean> {
    const ticket = ++this.ticket;
    const sameKey = this.state.key === key;
    this.set({ key, data: sameKey ? this.state.data : null, error: sameKey ? this.state.error : "", loading: true });
    try {
      const data = await loader();
      if (ticket !== this.ticket) return false;
      this.set({ key, data, error: "", loading: false });
      return true;
    } catch (err) {
      console.error(this.lead, err);
      if (ticket !== this.ticket) return false;
      this.set({ ...this.state, error: errorText(err) || "Unknown error", loading: false });
      return false;
    }
  }

  /** Nothing to load (no profile): drops what was held and any answer still on its way. */
  clear() {
    this.ticket++;
    this.set({ key: null, data: null, error: "", loading: false });
  }

  /** Answers still on their way are dropped (the screen is going away); what is held stays. */
  stop() {
    this.ticket++;
    if (this.state.loading) this.set({ ...this.state, loading: false });
  }

  /**
   * A change the screen made itself: patches the data held. Before any answer (or after a
   * failed first load) there is nothing to patch unless `empty` says what to start from.
   */
  update(change: (data: T) => T, empty?: T) {
    const base = this.state.data ?? empty;
    if (base === undefined || base === null || this.state.key === null) return;
    this.set({ ...this.state, data: change(base) });
  }
}
