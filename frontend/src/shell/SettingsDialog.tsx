import { Check, Download } from "lucide-react";
import { useState } from "react";
import { errorText } from "../format";
import type { ThemeMode } from "../core/types";
import { Button } from "../ui/Button";
import { Dialog } from "../ui/Dialog";
import { Notice } from "../ui/Notice";
import { SegmentedChoice } from "../ui/SegmentedChoice";
import { ACCENTS } from "./accents";
import { DocFormatsPanel } from "./settings/DocFormatsPanel";
import { PdfPasswordsPanel } from "./settings/PdfPasswordsPanel";
import { useDocFormats } from "./settings/useDocFormats";
import { usePdfPasswords } from "./settings/usePdfPasswords";
import type { ProfileSetting } from "./useProfiles";

const CURRENCY_CHOICES = [
  { value: "INR", label: "Rupee" },
  { value: "EUR", label: "Euro" },
  { value: "USD", label: "Dollar" },
];

const THEME_CHOICES: { value: ThemeMode; label: string }[] = [
  { value: "system", label: "System" },
  { value: "light", label: "Light" },
  { value: "dark", label: "Dark" },
];

export interface SettingsDialogProps {
  profile: string;
  currency: string;
  themeMode: ThemeMode;
  accent: string;
  onSetting: (setting: ProfileSetting, value: string) => void;
  onExport: () => Promise<void>;
  onClose: () => void;
}

export default function SettingsDialog(props: SettingsDialogProps) {
  const { profile, currency, themeMode, accent, onSetting } = props;
  const saved = usePdfPasswords(profile);
  const formats = useDocFormats();
  // A locked sample PDF is tried with the profile's saved passwords.
  const passwords = saved.source;
  const [exporting, setExporting] = useState(false);
  const [exportError, setExportError] = useState("");

  const download = async () => {
    setExporting(true);
    setExportError("");
    try {
      await props.onExport();
    } catch (err) {
      setExportError(errorText(err));
    } finally {
      setExporting(false);
    }
  };

  return (
    <Dialog title="Settings" onClose={props.onClose} width={640}>
      <div className="shell-settings">
        <section className="shell-setting" aria-labelledby="set-currency">
          <h3 id="set-currency">Base Currency</h3>
          <SegmentedChoice
            label="Base Currency"
            options={CURRENCY_CHOICES}
            value={currency}
            onChange={(v) => onSetting("currency", v)}
          />
        </section>
        <section className="shell-setting" aria-labelledby="set-theme">
          <h3 id="set-theme">Default Theme</h3>
          <SegmentedChoice
            label="Default Theme"
            options={THEME_CHOICES}
            value={themeMode}
            onChange={(v) => onSetting("baseTheme", v)}
          />
        </section>
        <section className="shell-setting" aria-labelledby="set-accent">
          <h3 id="set-accent">Theme Color</h3>
          <div className="shell-accents" role="radiogroup" aria-labelledby="set-accent">
            {ACCENTS.map(({ id, label, swatch }) => (
              <button
                key={id}
                type="button"
                role="radio"
                aria-checked={id === accent}
                className={`shell-accent${id === accent ? " is-chosen" : ""}`}
                onClick={() => onSetting("themeColor", id)}
              >
                <span className="shell-accent-dot" style={{ background: swatch }} aria-hidden="true">
                  {id === accent && <Check size={14} />}
                </span>
                <span>{label}</span>
              </button>
            ))}
          </div>
        </section>
        <section className="shell-setting shell-setting-row" aria-labelledby="set-export">
          <div>
            <h3 id="set-export">Export Data</h3>
            <p className="shell-muted">The current profile's records and files as one ZIP archive.</p>
          </div>
          <Button kind="primary" onClick={() => void download()} disabled={!profile || exporting}>
            <Download size={16} aria-hidden="true" />
            Download
          </Button>
        </section>
        {exportError && <Notice>{exportError}</Notice>}
        <DocFormatsPanel passwords={passwords} formats={formats} />
        {profile && <PdfPasswordsPanel key={profile} saved={saved} />}
      </div>
    </Dialog>
  );
}
