# Sourced first by each front-end script, with the script's arguments: runs the script again under
# its own virtual X server (xvfb-run), once.
if [ -z "${QV_INSIDE_XVFB:-}" ]; then
  export QV_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
