import { CircleUser, Cloud, CodeXml, Coffee, CirclePlay, Tv } from "lucide-react";
import type { ReactNode } from "react";
import { Trans, useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import type { UpdaterState } from "../../app/AppStateContext";
import { DiscordIcon } from "../../app/sidebar/DiscordIcon";
import { PatchNotes } from "../patchNotes";
import {
  DEVELOPER_CODE_PROFILE_URL,
  DEVELOPER_LINKS,
  GAME_DATA_SITE_URL,
  GAME_FORUM_URL,
  GAME_MAKER_URL,
  GAME_PAGE_URL,
  GAME_STORE_URL,
} from "./links";
import { ExternalLink, mono, SettingsCard } from "./SettingsCard";
import { UpdateControls } from "./UpdateControls";
import { UpdaterDiagnostic } from "./UpdaterDiagnostic";

const ICONS: Record<string, ReactNode> = {
  GitHub: <CodeXml size={16} />,
  Bluesky: <Cloud size={16} />,
  Twitch: <Tv size={16} />,
  YouTube: <CirclePlay size={16} />,
  "Ko-fi": <Coffee size={16} />,
  Discord: <DiscordIcon size={16} />,
};

const link = (href: string) => <ExternalLink href={href} />;

function SubHeading({ children }: { children: ReactNode }) {
  return <h3 className="mt-5 mb-2 text-xs font-semibold tracking-wider text-gray-400 uppercase">{children}</h3>;
}

export function AboutSection({ version, updater }: { version: string | null; updater: UpdaterState }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const developerProfile = DEVELOPER_CODE_PROFILE_URL ? link(DEVELOPER_CODE_PROFILE_URL) : <span className="text-gray-200" />;

  return (
    <SettingsCard title={t("settings.about")} testId="settings-about">
      <p className="mb-3 text-sm">
        <span className="text-gray-400">{t("settings.version")}</span>{" "}
        <span className="font-mono" data-testid="settings-version">
          {version ?? "..."}
        </span>
      </p>
      <UpdateControls updater={updater} />

      <SubHeading>{t("settings.patch_notes")}</SubHeading>
      <PatchNotes />

      {updater.status === "updateAvailable" && updater.dismissed && (
        <button type="button" onClick={updater.undismiss} className="mt-3 text-sm text-emerald-400 hover:underline">
          {t("settings.re_enable_updates")}
        </button>
      )}

      <SubHeading>{t("settings.disclaimer")}</SubHeading>
      <div className="space-y-2 text-sm text-gray-400">
        <p>
          <Trans i18nKey="settings.disclaimer_unofficial" components={[link(GAME_MAKER_URL), link(GAME_STORE_URL)]} />
        </p>
        <p>
          <Trans i18nKey="settings.disclaimer_trademark" components={[link(GAME_MAKER_URL)]} />
        </p>
        <p>
          <Trans i18nKey="settings.disclaimer_codex" components={[link(GAME_DATA_SITE_URL), mono]} />
        </p>
      </div>

      <SubHeading>{t("settings.useful_links")}</SubHeading>
      <ul className="flex flex-wrap gap-x-4 gap-y-1 text-sm">
        {(
          [
            ["settings.link_megacrit", GAME_MAKER_URL],
            ["settings.link_sts", GAME_PAGE_URL],
            ["settings.link_spirecodex", GAME_DATA_SITE_URL],
            ["settings.link_reddit", GAME_FORUM_URL],
          ] as const
        ).map(([label, href]) => (
          <li key={label}>
            <ExternalLink href={href}>{t(label)}</ExternalLink>
          </li>
        ))}
      </ul>

      <SubHeading>{t("settings.about_dev")}</SubHeading>
      <div className="flex items-start gap-3 text-sm text-gray-400">
        <CircleUser size={32} className="shrink-0 text-gray-500" aria-hidden="true" />
        <p>
          <Trans i18nKey="settings.about_dev_bio" components={[developerProfile]} />
        </p>
      </div>
      <div className="mt-2 flex gap-3 text-gray-400">
        {DEVELOPER_LINKS.filter((l) => l.url).map((l) => (
          <a key={l.title} href={l.url} target="_blank" rel="noopener noreferrer" title={l.title} aria-label={l.title} className="hover:text-gray-100">
            {ICONS[l.title]}
          </a>
        ))}
      </div>

      <button type="button" onClick={() => void navigate("/privacy")} className="mt-5 text-sm text-emerald-400 hover:underline">
        {t("settings.privacy_policy")}
      </button>

      {updater.status === "checkFailed" && <UpdaterDiagnostic diagnose={updater.diagnoseUpdater} />}
    </SettingsCard>
  );
}
