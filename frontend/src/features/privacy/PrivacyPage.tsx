import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { formatCalendarDay } from "../../i18n/dateFormat";
import { MarkedText } from "./MarkedText";
import { PolicySection } from "./PolicySection";

/** The supervisory authority a user may complain to; its address is the marked span of "privacy.cnil_body". */
export const SUPERVISORY_AUTHORITY_URL = "https://www.cnil.fr";

/** The day this policy was last changed; each language writes it as it writes its other dates. */
export const POLICY_DATE = "2026-03-24";

const PURPOSES = ["purpose_auth", "purpose_profile", "purpose_runs", "purpose_stats", "purpose_updates"] as const;
const RECIPIENTS = ["recipient_supabase", "recipient_google", "recipient_discord", "recipient_cloudflare"] as const;
const RETENTION = ["retention_account", "retention_inactive", "retention_runs", "retention_local"] as const;
const RIGHTS = [
  "right_access",
  "right_rectification",
  "right_erasure",
  "right_portability",
  "right_opposition",
  "right_limitation",
  "right_withdraw",
] as const;

const legalBasis = (content: string) => <span className="text-gray-500">{content}</span>;

const authorityLink = (content: string) => (
  <a href={SUPERVISORY_AUTHORITY_URL} target="_blank" rel="noopener noreferrer" className="underline hover:text-gray-200">
    {content}
  </a>
);

function BulletList({ items }: { items: readonly ReactNode[] }) {
  return (
    <ul className="list-inside list-disc space-y-1">
      {items.map((item, i) => (
        <li key={i}>{item}</li>
      ))}
    </ul>
  );
}

function SubHeading({ spaced, children }: { spaced?: boolean; children: ReactNode }) {
  return <p className={`font-medium text-gray-300${spaced ? " mt-2" : ""}`}>{children}</p>;
}

/** The privacy policy of the application and its hosted service, in the interface language. */
export function PrivacyPage() {
  const { t, i18n } = useTranslation();
  const p = (key: string) => t(`privacy.${key}`);

  return (
    <div data-testid="privacy-page">
      <h1 className="text-xl font-semibold text-gray-100">{p("title")}</h1>
      <p className="mt-1 mb-6 text-xs text-gray-500">{t("privacy.last_updated", { date: formatCalendarDay(POLICY_DATE, i18n.language, "dayLong") })}</p>

      <div className="max-w-3xl space-y-6 rounded-lg border border-gray-700 bg-gray-800 p-6">
        <PolicySection title={p("controller_title")}>
          <p>{p("controller_body")}</p>
        </PolicySection>

        <PolicySection title={p("data_collected_title")}>
          <SubHeading>{p("data_account_title")}</SubHeading>
          <BulletList items={[p("data_account_email"), p("data_account_password"), p("data_account_handle")]} />
          <SubHeading spaced>{p("data_runs_title")}</SubHeading>
          <p>{p("data_runs_body")}</p>
          <SubHeading spaced>{p("data_local_title")}</SubHeading>
          <p>{p("data_local_body")}</p>
        </PolicySection>

        <PolicySection title={p("purposes_title")}>
          <BulletList items={PURPOSES.map((key) => <MarkedText text={p(key)} mark={legalBasis} />)} />
        </PolicySection>

        <PolicySection title={p("recipients_title")}>
          <BulletList items={RECIPIENTS.map(p)} />
        </PolicySection>

        <PolicySection title={p("transfers_title")}>
          <p>{p("transfers_body")}</p>
        </PolicySection>

        <PolicySection title={p("retention_title")}>
          <BulletList items={RETENTION.map(p)} />
        </PolicySection>

        <PolicySection title={p("rights_title")}>
          <p>{p("rights_body")}</p>
          <BulletList items={RIGHTS.map(p)} />
          <p>{p("rights_how")}</p>
        </PolicySection>

        <PolicySection title={p("cookies_title")}>
          <p>{p("cookies_body")}</p>
        </PolicySection>

        <PolicySection title={p("cnil_title")}>
          <p>
            <MarkedText text={p("cnil_body")} mark={authorityLink} />
          </p>
        </PolicySection>

        <PolicySection title={p("changes_title")}>
          <p>{p("changes_body")}</p>
        </PolicySection>

        <footer className="border-t border-gray-700 pt-4 text-xs text-gray-500">{p("contact")}</footer>
      </div>
    </div>
  );
}
