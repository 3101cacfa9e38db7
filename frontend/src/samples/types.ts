// Each screen's sample file answers the bound methods that screen calls, by name, with the
// same arguments the core would get. The sample transport looks a call up here instead of
// sending it, so containers stay unaware of preview mode.
export type SampleHandler = (...args: never[]) => unknown;
export type SampleHandlers = Record<string, SampleHandler>;
