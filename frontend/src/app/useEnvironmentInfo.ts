import { useEffect, useState } from "react";
import { describeFailure, invoke } from "../ipc";

export interface EnvironmentInfo {
  platform: string | null;
  environment: string | null;
  errors: string[];
}

/** Asks the backend which platform and kind of install it runs as. */
export function useEnvironmentInfo(): EnvironmentInfo {
  const [info, setInfo] = useState<EnvironmentInfo>({ platform: null, environment: null, errors: [] });

  useEffect(() => {
    let live = true;
    void Promise.allSettled([invoke<string>("get_platform"), invoke<string>("get_app_environment")]).then(
      ([platform, environment]) => {
        if (!live) return;
        setInfo({
          platform: platform.status === "fulfilled" ? platform.value : null,
          environment: environment.status === "fulfilled" ? environment.value : null,
          errors: [platform, environment].flatMap((r) => (r.status === "rejected" ? [describeFailure(r.reason)] : [])),
        });
      },
    );
    return () => {
      live = false;
    };
  }, []);

  return info;
}
