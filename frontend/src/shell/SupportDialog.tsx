import { ExternalLink } from "lucide-react";
import { Dialog } from "../ui/Dialog";
import { openInBrowser } from "./openInBrowser";

// The maker's public page; a setting of the build rather than anything the user types.
export const CONTACT_ADDRESS = "https://github.com/coffrely";

export default function SupportDialog({ onClose }: { onClose: () => void }) {
  return (
    <Dialog title="Support" onClose={onClose}>
      <div className="shell-support">
        <section aria-labelledby="support-basic">
          <h3 id="support-basic">Basic Details</h3>
          <dl className="shell-details">
            <div>
              <dt>App</dt>
              <dd>
                Coffrely <span className="shell-muted">v1.0.0</span>
              </dd>
            </div>
            <div>
              <dt>Contact</dt>
              <dd>
                <button type="button" className="shell-link" onClick={() => openInBrowser(CONTACT_ADDRESS)}>
                  {CONTACT_ADDRESS.replace(/^https:\/\//, "")}
                  <ExternalLink size={14} aria-hidden="true" />
                </button>
              </dd>
            </div>
          </dl>
        </section>
        <section aria-labelledby="support-privacy">
          <h3 id="support-privacy">Privacy Policy</h3>
          <p>
            Your data belongs to you. Everything you enter into Coffrely is stored locally on your own device — nothing
            is uploaded, synced, or shared with any third party. The app runs entirely offline, with no analytics,
            tracking, or account/cloud login required to use it.
          </p>
        </section>
      </div>
    </Dialog>
  );
}
