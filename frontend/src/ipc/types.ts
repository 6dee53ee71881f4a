/** A message pushed by the backend (or emitted by the page) to every listener of its name. */
export interface IpcEvent<T> {
  event: string;
  payload: T;
}

export type EventCallback<T> = (e: IpcEvent<T>) => void;

export type UnlistenFn = () => void;

/** Hands an incoming event to the local listeners. */
export type EventSink = (event: string, payload: unknown) => void;

/**
 * How calls travel to the backend. A transport resolves with the command's
 * result, or rejects with the failure exactly as the backend phrased it.
 */
export interface Transport {
  invoke(cmd: string, args: Record<string, unknown>): Promise<unknown>;
  /**
   * Starts delivering the backend's events into `sink`. Called at most once per
   * installed transport, when the first listener registers.
   */
  connect?(sink: EventSink): void;
  /** Releases whatever `connect` opened. */
  close?(): void;
}
