# Volumes that only root can make: XFS on loop devices over sparse images, one of them slow,
# its reads throttled by a cgroup. Sourced by scripts/bench; needs $disk and $work. Where a
# volume cannot be made, skip_reason says why.

loop_devices=()
mount_points=()
throttle_group=""
# The cgroup that enter_throttle puts a process in, while a case wants its reads throttled.
throttle=""
skip_reason=""

# make_xfs_volume NAME SIZE [MKFS.XFS OPTION...]: mounts it at $disk/NAME, sets volume and
# volume_device.
make_xfs_volume() {
  local name=$1 size=$2 image="$disk/$1.img" device
  shift 2
  [ "$(id -u)" -eq 0 ] || { skip_reason="needs root for a loop device and a mount"; return 1; }
  command -v mkfs.xfs >/dev/null || { skip_reason="mkfs.xfs is missing"; return 1; }
  truncate -s "$size" "$image"
  mkfs.xfs -q "$@" "$image" 2>"$work/mkfs.log" ||
    { skip_reason="mkfs.xfs: $(head -n 1 "$work/mkfs.log")"; return 1; }
  device=$(losetup -f --show "$image" 2>"$work/losetup.log") ||
    { skip_reason="losetup: $(head -n 1 "$work/losetup.log")"; return 1; }
  loop_devices+=("$device")
  mkdir -p "$disk/$name"
  mount "$device" "$disk/$name" 2>"$work/mount.log" ||
    { skip_reason="mount: $(head -n 1 "$work/mount.log")"; return 1; }
  mount_points+=("$disk/$name")
  volume=$disk/$name
  volume_device=$device
}

# throttle_reads DEVICE BYTES_PER_SECOND: a cgroup whose reads from the device are throttled,
# with cgroup v1's blkio controller or v2's io controller.
throttle_reads() {
  local device numbers
  device=$1
  numbers=$(printf '%d:%d' "0x$(stat -c %t "$device")" "0x$(stat -c %T "$device")")
  if [ -w /sys/fs/cgroup/blkio ]; then
    throttle_group=/sys/fs/cgroup/blkio/plyweld-bench-$$
    mkdir "$throttle_group" &&
      echo "$numbers $2" >"$throttle_group/blkio.throttle.read_bps_device" && return 0
  elif grep -qw io /sys/fs/cgroup/cgroup.controllers 2>/dev/null; then
    throttle_group=/sys/fs/cgroup/plyweld-bench-$$
    echo +io >/sys/fs/cgroup/cgroup.subtree_control && mkdir "$throttle_group" &&
      echo "$numbers rbps=$2" >"$throttle_group/io.max" && return 0
  fi
  skip_reason="no cgroup here can throttle reads (blkio or io controller)"
  return 1
}

enter_throttle() {
  [ -z "$throttle" ] || echo "$BASHPID" >"$throttle/cgroup.procs"
}

# Sources of a slow volume come from the device again on every run, not from memory.
forget_cached() {
  local file
  sync -f "$1"
  for file in "$1"/*; do dd if="$file" iflag=nocache count=0 status=none; done
}

# Bytes free to users, once the volume has written what it holds in memory.
free_bytes() {
  sync -f "$1"
  stat -f -c '%a %S' "$1" | awk '{ printf "%.0f\n", $1 * $2 }'
}

remove_volumes() {
  local point device
  [ -z "$throttle_group" ] || rmdir "$throttle_group" 2>/dev/null || true
  for point in "${mount_points[@]}"; do umount "$point" 2>/dev/null || umount -l "$point"; done
  for device in "${loop_devices[@]}"; do losetup -d "$device" 2>/dev/null || true; done
  mount_points=()
  loop_devices=()
}
